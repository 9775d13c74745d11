import QtQuick

// The keys of a command. It lives in the page's item tree, so that a modal dialog holds it back.
Shortcut {
    id: shortcut
    required property DashboardCommand command
    sequences: shortcut.command.sequences
    enabled: shortcut.command.usable
    onActivated: shortcut.command.trigger()
}
