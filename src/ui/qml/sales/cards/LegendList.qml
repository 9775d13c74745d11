pragma ComponentBehavior: Bound
import QtQuick
import Wexo.Ui

// The legend lines of a pie, in a column that scrolls when they do not fit; centred when they do.
Flickable {
    id: root
    property LegendModel lines: null
    property bool centred: true
    contentHeight: column.implicitHeight
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.DragAndOvershootBounds
    clip: true
    Accessible.role: Accessible.List
    Accessible.name: "Legenda"

    Column {
        id: column
        objectName: "legendColumn"
        width: root.width
        y: root.centred ? Math.max(0, (root.height - implicitHeight) / 2) : 0
        Repeater {
            model: root.lines
            // Each role fills the property of its name.
            PieLegendIndicator {
                required color
                required label
                required value
                required labelTooltip
                required valueTooltip
                width: column.width
            }
        }
    }
}
