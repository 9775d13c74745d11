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
        contentHeight: Math.max(height, column.implicitHeight + 32)
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            width: Math.min(400, screen.width - 16)
            anchors.horizontalCenter: parent.horizontalCenter
            y: Math.max(16, (parent.height - implicitHeight) / 2)
            spacing: 4

            Rectangle {
                id: card
                Layout.fillWidth: true
                implicitHeight: cardColumn.implicitHeight + 32
                radius: 12
                color: Theme.colors.onSecondary

                ColumnLayout {
                    id: cardColumn
                    anchors.fill: parent
                    anchors.margins: 16
                    spacing: 8

                    TintedSvg {
                        objectName: "logo"
                        Layout.fillWidth: true
                        Layout.preferredHeight: 150
                        source: ":/assets/logo_full.svg"
                        color: Theme.primary
                    }

                    ColumnLayout {
                        Layout.preferredWidth: Math.min(300, card.width - 32)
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

    PreConfig {
        id: config
    }
}
