import QtQuick

// One command of a dashboard, declared once: its button, its menu entry, its keys and the list of
// keys all read it, so they say the same and follow the same rule for when it may run.
QtObject {
    id: command
    // The menu entry's text.
    property string text
    property string glyph
    // The button's hover text and the menu entry's hint, which screen readers say too.
    property string hint
    // The keys that run it, as Shortcut takes them; none for a command without keys.
    property var sequences: []
    // Its lines of the list of keys: the keys as read, then what they do, in pairs.
    property var keyLines: []
    // Without the right it takes no room anywhere; while not enabled it is shown but waits.
    property bool shown: true
    property bool enabled: true
    readonly property bool usable: command.shown && command.enabled
    signal triggered()

    function trigger() {
        if (command.usable)
            command.triggered();
    }
}
