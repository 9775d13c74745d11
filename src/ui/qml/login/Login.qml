import QtQuick
import Wexo.Ui

// The sign-in screen: registration number, password and company database, the choice to stay signed
// in, and the way to the server configuration.
Item {
    id: screen
    objectName: "login"

    function login() {
        Loading.show();
        Session.logIn(matricula.text, senha.text, banco.text);
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, column.implicitHeight + 2 * Theme.spacing.large)
        clip: true

        // Positioners rather than Qt Quick Layouts: the login is the first screen, and Layouts would be
        // read for it alone. Sizes are rounded up and places to whole pixels, as a layout does.
        Column {
            id: column
            width: Math.min(400, screen.width - 2 * Theme.spacing.small)
            anchors.horizontalCenter: parent.horizontalCenter
            y: Math.max(Theme.spacing.large, (parent.height - implicitHeight) / 2)
            spacing: Theme.spacing.extraSmall

            Rectangle {
                id: card
                width: parent.width
                height: cardColumn.implicitHeight + 2 * Theme.spacing.large
                radius: Theme.radius.medium
                color: Theme.colors.onSecondary

                Column {
                    id: cardColumn
                    anchors.fill: parent
                    anchors.margins: Theme.spacing.large
                    spacing: Theme.spacing.small

                    TintedSvg {
                        objectName: "logo"
                        width: parent.width
                        height: 150
                        source: ":/assets/logo_full.svg"
                        color: Theme.primary
                    }

                    Column {
                        objectName: "loginForm"
                        width: Math.min(300, parent.width)
                        x: Math.round((parent.width - width) / 2)

                        BaseTextField {
                            id: matricula
                            objectName: "matricula"
                            width: parent.width
                            label: "Matrícula"
                            backdrop: card.color
                            Component.onCompleted: field.forceActiveFocus()
                        }
                        BaseTextField {
                            id: senha
                            objectName: "senha"
                            width: parent.width
                            label: "Senha"
                            obscure: true
                            submitsOnEnter: true
                            backdrop: card.color
                            onSubmitted: screen.login()
                        }
                        BaseTextField {
                            id: banco
                            objectName: "banco"
                            width: parent.width
                            label: "Banco de Dados"
                            submitsOnEnter: true
                            backdrop: card.color
                            text: Settings.empresa
                            onSubmitted: screen.login()
                        }
                        Row {
                            CheckBox {
                                objectName: "continuarLogado"
                                Accessible.name: "Continuar logado"
                                width: Math.ceil(implicitWidth)
                                height: Math.ceil(implicitHeight)
                                y: Math.round((parent.height - height) / 2)
                                checked: Settings.salvarSessao
                                onToggled: Settings.salvarSessao = !Settings.salvarSessao
                            }
                            Text {
                                width: Math.ceil(implicitWidth)
                                height: Math.ceil(implicitHeight)
                                y: Math.round((parent.height - height) / 2)
                                text: "Continuar logado"
                                color: Theme.colors.onSurface
                                font.pixelSize: Theme.text.bodyMedium.size
                            }
                            TapHandler {
                                onTapped: Settings.salvarSessao = !Settings.salvarSessao
                            }
                        }
                    }

                    Item {
                        width: parent.width
                        height: Math.max(alterarSenha.height, loginButton.height)
                        Button {
                            id: alterarSenha
                            width: Math.ceil(implicitWidth)
                            height: Math.ceil(implicitHeight)
                            y: Math.round((parent.height - height) / 2)
                            flat: true
                            text: "Alterar Senha"
                        }
                        Button {
                            id: loginButton
                            objectName: "loginButton"
                            width: Math.ceil(implicitWidth)
                            height: Math.ceil(implicitHeight)
                            x: Math.round(parent.width - width)
                            y: Math.round((parent.height - height) / 2)
                            text: "Login"
                            onClicked: screen.login()
                        }
                    }
                }
            }

            Button {
                objectName: "configButton"
                width: Math.ceil(implicitWidth)
                height: Math.ceil(implicitHeight)
                x: Math.round(parent.width - width)
                flat: true
                fontSize: 10
                text: "Configuração"
                onClicked: config.open()
            }
        }
    }

    ScrollBar {
        flickable: scroller
        anchors.right: scroller.right
        anchors.top: scroller.top
        anchors.bottom: scroller.bottom
    }

    // Built on its first opening: the login's first frame does not wait for a closed dialog.
    Loader {
        id: config
        active: false
        source: "PreConfig.qml"
        function open() {
            active = true;
            // Untyped: naming the dialog's type here would have it read for the login's first frame.
            // qmllint disable
            item.open();
            // qmllint enable
        }
    }
}
