import Wexo.Ui

// Loads the screen's data again.
DashboardCommand {
    text: "Recarregar"
    glyph: Theme.iconRefresh
    hint: "Atualizar os dados da tela"
    sequences: ["F5", "Ctrl+R"]
    keyLines: ["F5 ou Ctrl+R", "Recarregar os dados da tela"]
}
