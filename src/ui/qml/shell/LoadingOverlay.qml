import QtQuick
import Wexo.Ui

// Draws the shared overlay above every page: three bouncing dots while busy, or an error or
// information notice. While it shows it takes every pointer event, and tapping does not close it.
// The page behind is not dimmed.
Item {
    id: host
    anchors.fill: parent
    visible: Loading.shown
    z: 1000

    readonly property int indicatorSize: 45

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        preventStealing: true
        onWheel: wheel => wheel.accepted = true
    }
    // Keys go nowhere while the overlay is up.
    Keys.onPressed: event => event.accepted = true
    focus: visible

    Rectangle {
        id: box
        anchors.centerIn: parent
        radius: 10
        color: "#E6000000"
        width: Loading.mode === "busy" ? host.indicatorSize + 40 : Math.min(host.width - 48, Math.max(120, notice.implicitWidth + 40))
        height: Loading.mode === "busy" ? host.indicatorSize + 40 : notice.implicitHeight + 32

        Row {
            id: dots
            visible: Loading.mode === "busy"
            anchors.centerIn: parent
            spacing: host.indicatorSize / 9
            Repeater {
                model: 3
                Rectangle {
                    required property int index
                    width: host.indicatorSize / 4
                    height: width
                    radius: width / 2
                    color: "white"
                    y: 0
                    SequentialAnimation on y {
                        running: dots.visible
                        loops: Animation.Infinite
                        PauseAnimation { duration: index * 120 }
                        NumberAnimation { from: 0; to: -host.indicatorSize / 4; duration: 300; easing.type: Easing.OutQuad }
                        NumberAnimation { from: -host.indicatorSize / 4; to: 0; duration: 300; easing.type: Easing.InQuad }
                        PauseAnimation { duration: (2 - index) * 120 }
                    }
                }
            }
        }

        Column {
            id: notice
            visible: Loading.mode === "error" || Loading.mode === "info"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, host.width - 88)
            spacing: 8
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: Loading.mode === "error" ? Theme.iconError : Theme.iconInfo
                font.family: Theme.iconFont
                font.pixelSize: host.indicatorSize * 0.8
                color: "white"
            }
            Text {
                objectName: "overlayMessage"
                width: Math.min(implicitWidth, host.width - 88)
                text: Loading.message
                color: "white"
                font.pixelSize: 14
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
            }
        }
    }
}
