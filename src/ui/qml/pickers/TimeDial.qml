pragma ComponentBehavior: Bound

import QtQuick
import Wexo.Ui

// The Material 3 clock dial of 24 hours (00 to 11 on the outer ring, 12 to 23 on the inner one) or of
// minutes (labels every five). A press or drag sets the value under the pointer.
Item {
    id: dial
    property bool minutes: false
    property int value: 0
    signal moved(int value)
    signal released()

    implicitWidth: 256
    implicitHeight: 256

    readonly property real centre: width / 2
    readonly property real outer: centre - 28
    readonly property real inner: outer - 44
    readonly property bool onInner: !minutes && value >= 12
    readonly property real handAngle: minutes ? value * 6 : (value % 12) * 30
    readonly property real handLength: onInner ? inner : outer

    function valueAt(px, py) {
        const dx = px - centre, dy = py - centre;
        let angle = Math.atan2(dx, -dy) * 180 / Math.PI;
        if (angle < 0)
            angle += 360;
        if (minutes)
            return Math.round(angle / 6) % 60;
        const hour = Math.round(angle / 30) % 12;
        return Math.hypot(dx, dy) < (outer + inner) / 2 ? hour + 12 : hour;
    }

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Theme.surfaceContainerHighest
    }
    // The hand, turning about the centre, with the selected value's disc at its end.
    Item {
        x: dial.centre
        y: dial.centre
        rotation: dial.handAngle
        Rectangle {
            x: -1
            y: -dial.handLength
            width: 2
            height: dial.handLength
            color: Theme.primary
        }
        Rectangle {
            x: -24
            y: -dial.handLength - 24
            width: 48
            height: 48
            radius: 24
            color: Theme.primary
        }
    }
    Rectangle {
        x: dial.centre - 4
        y: dial.centre - 4
        width: 8
        height: 8
        radius: 4
        color: Theme.primary
    }
    Repeater {
        model: dial.minutes ? 12 : 24
        delegate: Text {
            required property int index
            readonly property int labelValue: dial.minutes ? index * 5 : index
            readonly property bool innerRing: !dial.minutes && index >= 12
            readonly property real radius: innerRing ? dial.inner : dial.outer
            readonly property real angle: (index % 12) * 30 * Math.PI / 180
            x: dial.centre + radius * Math.sin(angle) - width / 2
            y: dial.centre - radius * Math.cos(angle) - height / 2
            width: 48
            height: 48
            text: (labelValue < 10 ? "0" : "") + labelValue
            font.pixelSize: innerRing ? Theme.text.bodyMedium.size : Theme.text.bodyLarge.size
            color: labelValue === dial.value ? Theme.colors.onPrimary : Theme.colors.onSurface
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            Accessible.ignored: true
        }
    }
    MouseArea {
        anchors.fill: parent
        onPressed: (mouse) => dial.moved(dial.valueAt(mouse.x, mouse.y))
        onPositionChanged: (mouse) => dial.moved(dial.valueAt(mouse.x, mouse.y))
        onReleased: dial.released()
    }
}
