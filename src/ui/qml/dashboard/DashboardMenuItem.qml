import QtQuick
import Wexo.Ui

// An entry of the dashboard menu: its icon, a gap of 5 and its text; the entry carries the hint.
Row {
    id: entry
    property string tooltip
    property string icon
    property string text
    spacing: 5

    Accessible.role: Accessible.MenuItem
    Accessible.name: text
    Accessible.description: tooltip

    HoverHandler { id: hover }
    HoverToolTip {
        shown: hover.hovered
        text: entry.tooltip
    }

    Text {
        text: entry.icon
        font.family: Theme.iconFont
        font.pixelSize: 24
        color: Theme.colors.onSurfaceVariant
        anchors.verticalCenter: parent.verticalCenter
        Accessible.ignored: true
    }
    Text {
        objectName: "text"
        text: entry.text
        textFormat: Text.PlainText
        color: Theme.text.labelLarge.color
        font.pixelSize: Theme.text.labelLarge.size
        font.weight: Theme.text.labelLarge.weight
        anchors.verticalCenter: parent.verticalCenter
        Accessible.ignored: true
    }
}
