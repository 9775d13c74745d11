import Wexo.Ui

// Ends the session; it has no keys.
DashboardCommand {
    text: "Sair"
    glyph: Theme.iconLogout
    hint: "Deslogar do Banco de Dados atual"
}
