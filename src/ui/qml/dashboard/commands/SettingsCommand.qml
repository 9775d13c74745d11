import Wexo.Ui

// Opens the dashboard's settings.
DashboardCommand {
    text: "Configurações"
    glyph: Theme.iconSettings
    hint: "Acessar as configurações do dashboard"
    sequences: ["Ctrl+,"]
    keyLines: ["Ctrl+,", "Acessar as configurações do dashboard"]
}
