import QtQuick
import QtQuick.Layouts
import Wexo.Ui

// A settings line: a switch showing `value`, then its label; the whole line carries the hint.
// The switch shows `value` only: a flip is reported through changed(), and the owner sets `value`.
Item {
    id: line
    property string label
    property string tooltip
    property bool value: false
    signal changed(bool value)

    readonly property var style: SizeClass.isPhone || SizeClass.isTablet ? Theme.text.labelLarge
                                                                         : Theme.text.titleLarge
    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    HoverHandler { id: hover }
    HoverToolTip {
        shown: hover.hovered
        text: line.tooltip
    }

    RowLayout {
        id: row
        anchors.fill: parent
        spacing: 10
        Switch {
            id: toggle
            objectName: "switch"
            checked: line.value
            Accessible.name: line.label
            Accessible.description: line.tooltip
            onToggled: {
                const picked = checked;
                checked = Qt.binding(() => line.value);
                line.changed(picked);
            }
        }
        Text {
            objectName: "switchLabel"
            Layout.fillWidth: true
            text: line.label
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: line.style.color
            font.pixelSize: line.style.size
            font.weight: line.style.weight
            font.letterSpacing: line.style.letterSpacing
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.description: line.tooltip
            TapHandler {
                onTapped: {
                    toggle.toggle();
                    toggle.toggled();
                }
            }
        }
    }
}
