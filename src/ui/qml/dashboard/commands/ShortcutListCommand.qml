// Shows the list of keys; its text is the list's title.
DashboardCommand {
    text: "Atalhos do teclado"
    sequences: ["F1"]
    keyLines: ["F1", "Mostrar os atalhos do teclado"]
}
