import QtQuick
import Wexo.Ui

// The sales dashboard's keys. They live with the page, so the login has none; a modal dialog that is
// open holds them back, and Esc is taken only in full screen so that it still closes menus.
Item {
    id: keys
    // Refresh and settings exist only with the right to see the sales, as in the menu.
    property bool allowed: false
    // A refresh is running: refreshing again waits, as the refresh button does.
    property bool updating: false
    signal refresh()
    signal settings()
    signal saveReport()

    // Keys and what they do, in pairs, as the list shows them.
    readonly property var entries: [
        "F5 ou Ctrl+R", "Recarregar os dados da tela",
        "F11", "Entrar ou sair do modo tela cheia",
        "Esc", "Sair do modo tela cheia",
        "Ctrl+,", "Acessar as configurações do dashboard",
        "Ctrl+P", "Salvar relatório em PDF…",
        "F1", "Mostrar os atalhos do teclado",
        "Tab e Shift+Tab", "Ir ao próximo controle ou ao anterior",
        "Espaço ou Enter", "Acionar o controle em foco"
    ]

    Shortcut {
        sequences: ["F5", "Ctrl+R"]
        enabled: keys.allowed && !keys.updating
        onActivated: keys.refresh()
    }
    Shortcut {
        sequence: "F11"
        onActivated: FullScreenState.toggle(keys.Window.window)
    }
    Shortcut {
        sequence: "Esc"
        enabled: keys.Window.window !== null && keys.Window.window.visibility === Window.FullScreen
        onActivated: FullScreenState.leave(keys.Window.window)
    }
    Shortcut {
        sequence: "Ctrl+,"
        enabled: keys.allowed
        onActivated: keys.settings()
    }
    Shortcut {
        sequence: "Ctrl+P"
        enabled: keys.allowed
        onActivated: keys.saveReport()
    }
    Shortcut {
        sequence: "F1"
        onActivated: {
            list.active = true;
            (list.item as ShortcutsDialog).open();
        }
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
            entries: keys.entries
        }
    }
    // qmllint enable unqualified
}
