import QtQuick
import QtQuick.Layouts
import Wexo.Ui

// The floating bar at the bottom of the window that shows the dashboards' passing messages one after
// another, with a close button; a loading message carries a progress bar.
Item {
    id: bar
    // Anything with text, loading, showing and dismiss(): the dashboards' message queue.
    property var messages: null

    anchors.left: parent.left
    anchors.right: parent.right
    anchors.bottom: parent.bottom
    height: shown ? card.height + 2 * Theme.spacing.medium : 0
    readonly property bool shown: !!messages && messages.showing
    visible: shown
    z: 900

    Rectangle {
        id: card
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spacing.medium
        height: content.implicitHeight + 28
        radius: Theme.radius.extraSmall
        color: Theme.inverseSurface

        GridLayout {
            id: content
            anchors.left: parent.left
            anchors.right: close.left
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: Theme.spacing.large
            anchors.rightMargin: Theme.spacing.small
            columns: bar.width < 500 ? 1 : 2
            columnSpacing: Theme.spacing.medium
            rowSpacing: 10
            Text {
                objectName: "messageText"
                Layout.fillWidth: true
                Layout.preferredWidth: 3
                Layout.alignment: bar.width < 500 ? Qt.AlignRight : Qt.AlignVCenter
                text: bar.messages ? bar.messages.text : ""
                textFormat: Text.PlainText
                color: Theme.colors.onInverseSurface
                font.pixelSize: Theme.text.bodyMedium.size
                wrapMode: Text.Wrap
            }
            ProgressBar {
                visible: !!bar.messages && bar.messages.loading
                Layout.fillWidth: true
                Layout.preferredWidth: bar.width < 500 ? bar.width : 1
                Layout.alignment: Qt.AlignVCenter
                implicitHeight: 10
            }
        }
        Text {
            id: close
            objectName: "messageClose"
            anchors.right: parent.right
            anchors.rightMargin: Theme.spacing.medium
            anchors.verticalCenter: parent.verticalCenter
            text: Theme.iconClose
            font.family: Theme.iconFont
            font.pixelSize: 24
            color: Theme.colors.onInverseSurface
            MouseArea {
                anchors.fill: parent
                anchors.margins: -Theme.spacing.small
                cursorShape: Qt.PointingHandCursor
                onClicked: if (bar.messages) bar.messages.dismiss()
            }
        }
    }
}
