pragma ComponentBehavior: Bound
import QtQuick
import Wexo.Ui

// A Material shadow without shader effects: a few translucent rounded layers, each a little larger
// and lower than the one above, behind the surface it lifts. Put it first, filling the surface's box.
Item {
    id: shadow
    property int level: 1
    property real radius: 12

    Repeater {
        model: shadow.level + 1
        Rectangle {
            required property int index
            readonly property real spread: (index + 1) * 0.75
            x: -spread
            y: -spread + shadow.level * 0.75
            width: shadow.width + 2 * spread
            height: shadow.height + 2 * spread
            radius: shadow.radius + spread
            color: Qt.alpha(Theme.colors.scrim, 0.06)
        }
    }
}
