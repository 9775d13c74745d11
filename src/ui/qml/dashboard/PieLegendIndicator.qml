import QtQuick
import QtQuick.Layouts
import Wexo.Ui

// A legend line of a pie chart: the slice's ring, its label fading at the end, and its value.
Item {
    id: legend
    property color color
    property string label
    property string value
    property string labelTooltip: label
    property string valueTooltip: value

    readonly property var style: SizeClass.isPhone ? Theme.text.labelMedium : Theme.text.labelLarge
    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight + 15
    Accessible.role: Accessible.ListItem
    Accessible.name: label + ": " + value

    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 5
        Circle {
            color: legend.color
        }
        FadingText {
            objectName: "legendLabel"
            Layout.fillWidth: true
            text: legend.label
            color: legend.style.color
            font.pixelSize: legend.style.size
            font.weight: legend.style.weight
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.description: legend.labelTooltip
            HoverHandler { id: labelHover }
            ToolTip {
                visible: labelHover.hovered && text !== ""
                text: legend.labelTooltip
            }
        }
        Text {
            objectName: "legendValue"
            text: legend.value
            color: Qt.alpha(Theme.colors.onSurface, 0.5)
            font.pixelSize: legend.style.size
            font.weight: legend.style.weight
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.description: legend.valueTooltip
            HoverHandler { id: valueHover }
            ToolTip {
                visible: valueHover.hovered && text !== ""
                text: legend.valueTooltip
            }
        }
    }
}
