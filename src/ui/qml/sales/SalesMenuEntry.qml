import QtQuick
import Wexo.Ui

// An entry of the sales menu: icon, text and hint; one the user may not use takes no room.
MenuItem {
    id: entry
    property bool shown: true
    property string glyph
    property string tooltip
    visible: shown
    implicitHeight: shown ? 48 : 0
    Accessible.role: Accessible.MenuItem
    Accessible.name: text
    Accessible.description: tooltip
    contentItem: DashboardMenuItem {
        icon: entry.glyph
        text: entry.text
        tooltip: entry.tooltip
        opacity: entry.enabled ? 1 : 0.38
    }
}
