import QtQuick
import Wexo.Ui

// The sales dashboard's commands, each declared once and read by the header's buttons, the phone
// menu, the keys and the list of keys. The keys live with the page, so the login has none; a modal
// dialog that is open holds them back.
Item {
    id: commands
    // Refresh, settings and the report exist only with the right to see the sales.
    property bool allowed: false
    // A refresh is running: refreshing again waits, as the refresh button does.
    property bool updating: false
    signal refresh()
    signal settings()
    signal saveReport()
    signal logout()

    readonly property RefreshCommand refreshCommand: RefreshCommand {
        shown: commands.allowed
        enabled: !commands.updating
        onTriggered: commands.refresh()
    }
    readonly property SettingsCommand settingsCommand: SettingsCommand {
        shown: commands.allowed
        onTriggered: commands.settings()
    }
    readonly property ReportCommand reportCommand: ReportCommand {
        shown: commands.allowed
        onTriggered: commands.saveReport()
    }
    readonly property LogoutCommand logoutCommand: LogoutCommand {
        onTriggered: commands.logout()
    }
    readonly property FullScreenCommand fullScreenCommand: FullScreenCommand {
        window: commands.Window.window
    }
    readonly property ShortcutListCommand shortcutListCommand: ShortcutListCommand {
        onTriggered: {
            list.active = true;
            (list.item as ShortcutsDialog).open();
        }
    }

    // The list of keys, in pairs, in this order, and then the keys every control answers.
    readonly property var entries: {
        let lines = [];
        for (const command of [commands.refreshCommand, commands.fullScreenCommand, commands.settingsCommand,
                               commands.reportCommand, commands.shortcutListCommand])
            lines = lines.concat(command.keyLines);
        return lines.concat(["Tab e Shift+Tab", "Ir ao próximo controle ou ao anterior",
                             "Espaço ou Enter", "Acionar o controle em foco"]);
    }

    CommandShortcut {
        command: commands.refreshCommand
    }
    CommandShortcut {
        command: commands.fullScreenCommand
    }
    Shortcut {
        sequences: commands.fullScreenCommand.leaveSequences
        enabled: commands.fullScreenCommand.fullScreen
        onActivated: commands.fullScreenCommand.leave()
    }
    CommandShortcut {
        command: commands.settingsCommand
    }
    CommandShortcut {
        command: commands.reportCommand
    }
    CommandShortcut {
        command: commands.shortcutListCommand
    }

    // Made the first time it is asked for.
    Loader {
        id: list
        active: false
        sourceComponent: listComponent
    }
    // The linter of Qt 6.4 does not see the document's ids inside a loaded component.
    // qmllint disable unqualified

    Component {
        id: listComponent
        ShortcutsDialog {
            title: commands.shortcutListCommand.text
            entries: commands.entries
        }
    }
    // qmllint enable unqualified
}
