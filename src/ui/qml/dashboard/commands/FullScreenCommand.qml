import QtQuick
import Wexo.Ui

// Full screen on and off for its window; Esc only leaves it, and only while it is on, so that it
// still closes menus otherwise.
DashboardCommand {
    id: command
    property var window: null
    readonly property bool fullScreen: FullScreenState.isOn(command.window)
    readonly property var leaveSequences: ["Esc"]

    text: command.fullScreen ? "Sair do modo tela cheia" : "Entrar no modo tela cheia"
    glyph: command.fullScreen ? Theme.iconFullScreenExit : Theme.iconFullScreen
    hint: command.text
    sequences: ["F11"]
    keyLines: ["F11", "Entrar ou sair do modo tela cheia", "Esc", "Sair do modo tela cheia"]
    onTriggered: FullScreenState.toggle(command.window)

    function leave() {
        FullScreenState.leave(command.window);
    }
}
