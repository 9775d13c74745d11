import QtQuick
import Wexo.Ui

// The bar at the top of a dashboard on phones and tablets: its title, and a logout button at the
// right; a page may put more buttons before it.
Rectangle {
    id: bar
    objectName: "topBar"
    property string title
    default property alias tools: toolRow.data
    // A page with its own menu puts the way out there.
    property bool logoutButton: true
    signal logout()
    // Its own unless the page gives one.
    property DashboardCommand logoutCommand: LogoutCommand {
        onTriggered: bar.logout()
    }

    implicitHeight: 56
    color: Theme.primary

    Text {
        anchors.left: parent.left
        anchors.leftMargin: Theme.spacing.large
        anchors.verticalCenter: parent.verticalCenter
        text: bar.title
        textFormat: Text.PlainText
        color: Theme.colors.onPrimary
        font.pixelSize: Theme.text.titleLarge.size
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Row {
        id: toolRow
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacing.extraSmall
        anchors.verticalCenter: parent.verticalCenter
        IconButton {
            objectName: "topBarLogout"
            visible: bar.logoutButton
            glyph: bar.logoutCommand.glyph
            hoverText: bar.logoutCommand.hint
            tint: Theme.colors.onPrimary
            onClicked: bar.logoutCommand.trigger()
        }
    }
}
