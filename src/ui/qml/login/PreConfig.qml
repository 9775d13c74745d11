import QtQuick
import QtQuick.Layouts
import Wexo.Ui

// Where the web service is: address, port and SSL; with the program's name, version and device key,
// and a test that asks the server for its version.
Dialog {
    id: dialog
    objectName: "preConfig"

    Connections {
        target: Session
        function onStatusAnswered(text) {
            Loading.dismiss();
            Loading.showInfo("Versão WEB Service: " + text);
        }
    }

    // Each opening starts from what is stored.
    onAboutToShow: {
        ip.text = Settings.ip;
        port.text = Settings.port;
        ip.field.forceActiveFocus();
    }

    function storeFields() {
        Settings.ip = ip.text;
        Settings.port = port.text;
    }

    contentItem: ColumnLayout {
        spacing: 0
        Text {
            text: "Configuração"
            color: Theme.colors.onSurface
            font.pixelSize: Theme.text.titleLarge.size
            font.weight: Theme.text.titleLarge.weight
        }
        Text {
            Layout.topMargin: Theme.spacing.small
            text: Session.appName
            color: Theme.colors.onSurface
            font.pixelSize: Theme.text.titleMedium.size
            font.weight: Theme.text.titleMedium.weight
        }
        Text {
            text: Session.appVersion
            color: Theme.text.bodyMedium.color
            font.pixelSize: Theme.text.bodyMedium.size
        }
        BaseTextField {
            objectName: "chave"
            Layout.fillWidth: true
            Layout.topMargin: Theme.spacing.small
            label: "Chave"
            readOnly: true
            text: Session.deviceKey
            backdrop: Theme.surfaceContainerHigh
        }
        BaseTextField {
            id: ip
            objectName: "ip"
            Layout.fillWidth: true
            label: "IP"
            backdrop: Theme.surfaceContainerHigh
        }
        BaseTextField {
            id: port
            objectName: "porta"
            Layout.fillWidth: true
            label: "Porta"
            backdrop: Theme.surfaceContainerHigh
        }
        RowLayout {
            spacing: 0
            CheckBox {
                objectName: "ativarSsl"
                checked: Settings.useSsl
                onToggled: Settings.useSsl = !Settings.useSsl
            }
            Text {
                text: "Ativar SSL"
                color: Theme.colors.onBackground
                font.pixelSize: Theme.text.bodyMedium.size
            }
            TapHandler {
                onTapped: Settings.useSsl = !Settings.useSsl
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: Theme.spacing.small
            Button {
                objectName: "testarConexao"
                flat: true
                text: "Testar Conexão"
                onClicked: {
                    dialog.storeFields();
                    Loading.show();
                    Session.testConnection();
                }
            }
            Item { Layout.fillWidth: true }
            Button {
                objectName: "cancelar"
                flat: true
                text: "Cancelar"
                onClicked: dialog.close()
            }
            Button {
                objectName: "salvar"
                text: "Salvar"
                onClicked: {
                    dialog.storeFields();
                    dialog.close();
                }
            }
        }
    }
}
