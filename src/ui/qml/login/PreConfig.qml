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

    // Surrounding blanks are dropped, a pasted address often carries one; what is left must be a host
    // alone and a port number, the same rules the stored values are read under.
    readonly property string typedHost: ip.text.trim()
    readonly property string typedPort: port.text.trim()
    readonly property bool hostAccepted: Settings.accepts("ip", typedHost)
    readonly property bool portAccepted: Settings.accepts("port", typedPort)
    // Set by a refused "Salvar" or "Testar Conexão": from then on each field tells what is wrong with it
    // while it is typed.
    property bool checking: false

    // Each opening starts from what is stored.
    onAboutToShow: {
        ip.text = Settings.ip;
        port.text = Settings.port;
        checking = false;
        ip.field.forceActiveFocus();
    }

    // Stores both fields, or neither and points at the first one refused. Answers whether it stored.
    function storeFields() {
        if (!hostAccepted || !portAccepted) {
            checking = true;
            (hostAccepted ? port : ip).field.forceActiveFocus();
            return false;
        }
        Settings.ip = typedHost;
        Settings.port = typedPort;
        return true;
    }

    contentItem: ColumnLayout {
        spacing: 0
        Text {
            text: "Configuração"
            color: Theme.text.titleLarge.color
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
            errorText: dialog.checking && !dialog.hostAccepted
                       ? "Informe só o nome ou o IP do servidor, sem porta nem caminho." : ""
        }
        BaseTextField {
            id: port
            objectName: "porta"
            Layout.fillWidth: true
            label: "Porta"
            backdrop: Theme.surfaceContainerHigh
            errorText: dialog.checking && !dialog.portAccepted ? "A porta deve ser um número de 1 a 65535." : ""
        }
        RowLayout {
            spacing: 0
            CheckBox {
                objectName: "ativarSsl"
                checked: Settings.useSsl
                onToggled: Settings.useSsl = !Settings.useSsl
                Accessible.name: "Ativar SSL"
            }
            Text {
                text: "Ativar SSL"
                color: Theme.colors.onBackground
                font.pixelSize: Theme.text.bodyMedium.size
                Accessible.ignored: true // the box carries the name
            }
            TapHandler {
                onTapped: Settings.useSsl = !Settings.useSsl
            }
        }
        // Shown while typing, before anything is stored: a server on this computer is not reached over
        // the network. Short enough for one line on a phone.
        Text {
            objectName: "semCriptografia"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacing.extraSmall
            visible: !Settings.useSsl && dialog.typedHost.length > 0 && !Settings.isLoopbackHost(dialog.typedHost)
            text: "Sem SSL, senha e dados vão sem criptografia."
            wrapMode: Text.WordWrap
            color: Theme.colors.onSurfaceVariant
            font.pixelSize: Theme.text.bodySmall.size
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: Theme.spacing.small
            Button {
                objectName: "testarConexao"
                flat: true
                text: "Testar Conexão"
                onClicked: {
                    if (!dialog.storeFields())
                        return;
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
                    if (dialog.storeFields())
                        dialog.close();
                }
            }
        }
    }
}
