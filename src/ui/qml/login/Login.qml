import QtQuick
import QtQuick.Layouts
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
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, column.implicitHeight + 2 * Theme.spacing.large)
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            width: Math.min(400, screen.width - 2 * Theme.spacing.small)
            anchors.horizontalCenter: parent.horizontalCenter
            y: Math.max(Theme.spacing.large, (parent.height - implicitHeight) / 2)
            spacing: Theme.spacing.extraSmall

            Rectangle {
                id: card
                Layout.fillWidth: true
                implicitHeight: cardColumn.implicitHeight + 2 * Theme.spacing.large
                radius: Theme.radius.medium
                color: Theme.colors.onSecondary

                ColumnLayout {
                    id: cardColumn
                    anchors.fill: parent
                    anchors.margins: Theme.spacing.large
                    spacing: Theme.spacing.small

                    TintedSvg {
                        objectName: "logo"
                        Layout.fillWidth: true
                        Layout.preferredHeight: 150
                        source: ":/assets/logo_full.svg"
                        color: Theme.primary
                    }

                    ColumnLayout {
                        Layout.preferredWidth: Math.min(300, card.width - 2 * Theme.spacing.large)
                        Layout.alignment: Qt.AlignHCenter
                        spacing: 0

                        BaseTextField {
                            id: matricula
                            objectName: "matricula"
                            Layout.fillWidth: true
                            label: "Matrícula"
                            backdrop: card.color
                            Component.onCompleted: field.forceActiveFocus()
                        }
                        BaseTextField {
                            id: senha
                            objectName: "senha"
                            Layout.fillWidth: true
                            label: "Senha"
                            obscure: true
                            submitsOnEnter: true
                            backdrop: card.color
                            onSubmitted: screen.login()
                        }
                        BaseTextField {
                            id: banco
                            objectName: "banco"
                            Layout.fillWidth: true
                            label: "Banco de Dados"
                            submitsOnEnter: true
                            backdrop: card.color
                            text: Settings.empresa
                            onSubmitted: screen.login()
                        }
                        RowLayout {
                            spacing: 0
                            CheckBox {
                                objectName: "continuarLogado"
                                checked: Settings.salvarSessao
                                onToggled: Settings.salvarSessao = checked
                            }
                            Text {
                                text: "Continuar logado"
                                color: Theme.colors.onSurface
                                font.pixelSize: Theme.text.bodyMedium.size
                            }
                            TapHandler {
                                onTapped: Settings.salvarSessao = !Settings.salvarSessao
                            }
                        }
                    }

                    RowLayout {
                        Layout.fillWidth: true
                        Button {
                            flat: true
                            text: "Alterar Senha"
                        }
                        Item { Layout.fillWidth: true }
                        Button {
                            objectName: "loginButton"
                            text: "Login"
                            onClicked: screen.login()
                        }
                    }
                }
            }

            Button {
                objectName: "configButton"
                Layout.alignment: Qt.AlignRight
                flat: true
                fontSize: 10
                text: "Configuração"
                onClicked: config.open()
            }
        }
    }

    // Built on its first opening: the login's first frame does not wait for a closed dialog.
    Loader {
        id: config
        active: false
        source: "PreConfig.qml"
        function open() {
            active = true;
            (item as Dialog).open();
        }
    }
}
