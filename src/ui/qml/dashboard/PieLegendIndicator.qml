import QtQuick
import QtQuick.Layouts
import Wexo.Ui

// A legend line of a pie chart: the slice's ring, its label fading at the end, and its value. A
// screen reader hears the line once, as "label: value", with whatever the hover texts add.
Item {
    id: legend
    property color color
    property string label
    property string value
    property string labelTooltip: label
    property string valueTooltip: value

    readonly property var style: SizeClass.isPhone ? Theme.text.labelMedium : Theme.text.labelLarge
    objectName: "legendLine"
    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight + 15
    Accessible.role: Accessible.ListItem
    Accessible.name: label + ": " + value
    // What the hover texts say beyond the line itself.
    readonly property string _labelMore: labelTooltip !== label ? labelTooltip : ""
    readonly property string _valueMore: valueTooltip !== value ? valueTooltip : ""
    Accessible.description: _labelMore + (_labelMore !== "" && _valueMore !== "" ? "\n" : "") + _valueMore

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
            Accessible.ignored: true
            HoverHandler { id: labelHover }
            HoverToolTip {
                shown: labelHover.hovered
                text: legend.labelTooltip
            }
        }
        Text {
            objectName: "legendValue"
            text: legend.value
            textFormat: Text.PlainText
            color: Qt.alpha(Theme.colors.onSurface, 0.5)
            font.pixelSize: legend.style.size
            font.weight: legend.style.weight
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.description: legend.valueTooltip
            Accessible.ignored: true
            HoverHandler { id: valueHover }
            HoverToolTip {
                shown: valueHover.hovered
                text: legend.valueTooltip
            }
        }
    }
}
