import QtQuick
import Wexo.Ui

// An entry of the sales menu: a command's icon, text and hint; one the user may not use takes no
// room.
MenuItem {
    id: entry
    required property DashboardCommand command
    readonly property bool shown: entry.command.shown
    readonly property string glyph: entry.command.glyph
    readonly property string tooltip: entry.command.hint
    text: entry.command.text
    enabled: entry.command.enabled
    visible: shown
    implicitHeight: shown ? 48 : 0
    Accessible.role: Accessible.MenuItem
    Accessible.name: text
    Accessible.description: tooltip
    onTriggered: entry.command.trigger()
    contentItem: DashboardMenuItem {
        icon: entry.glyph
        text: entry.text
        tooltip: entry.tooltip
        opacity: entry.enabled ? 1 : 0.38
    }
}
