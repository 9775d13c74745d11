import QtQuick

// The coloured ring of a legend line: `color` is the ring's, the inside stays clear.
Item {
    id: circle
    property color color
    implicitWidth: 16
    implicitHeight: 16
    Accessible.ignored: true

    Rectangle {
        objectName: "ring"
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.width: 3
        border.color: circle.color
    }
}
