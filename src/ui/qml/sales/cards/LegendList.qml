pragma ComponentBehavior: Bound
import QtQuick
import Wexo.Ui

// The legend lines of a pie, in a column that scrolls when they do not fit; centred when they do.
Flickable {
    id: root
    property var lines: []
    property bool centred: true
    contentHeight: column.implicitHeight
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.DragAndOvershootBounds
    clip: true
    Accessible.role: Accessible.List
    Accessible.name: "Legenda"

    Column {
        id: column
        width: root.width
        y: root.centred ? Math.max(0, (root.height - implicitHeight) / 2) : 0
        Repeater {
            model: root.lines
            PieLegendIndicator {
                required property var modelData
                width: column.width
                color: modelData.color
                label: modelData.label
                value: modelData.value
                labelTooltip: modelData.labelTooltip
                valueTooltip: modelData.valueTooltip
            }
        }
    }
}
