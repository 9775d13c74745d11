import QtQuick
import Wexo.Ui

// In place of the sales dashboard for a user without its menu right: a sad face, the reason, and the
// way out.
Item {
    id: root
    objectName: "noPermission"
    signal logout()
    implicitHeight: column.implicitHeight + 50

    Column {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 25
        anchors.verticalCenter: parent.verticalCenter
        spacing: 0

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Theme.iconSad
            font.family: Theme.iconFont
            font.pixelSize: 80
            color: Theme.mutedIcon
            Accessible.ignored: true
        }
        Item { width: 1; height: 20 }
        Text {
            objectName: "noPermissionText"
            width: parent.width
            text: "Você não tem permissão para visualizar o Dashboard de Vendas!"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            color: Theme.text.bodyLarge.color
            font.pixelSize: Theme.text.bodyLarge.size
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Item { width: 1; height: 15 }
        IconButton {
            objectName: "noPermissionLogout"
            anchors.horizontalCenter: parent.horizontalCenter
            glyph: Theme.iconLogout
            hoverText: "Deslogar do Banco de Dados atual"
            onClicked: root.logout()
        }
    }
}
