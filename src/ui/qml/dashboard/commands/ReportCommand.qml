import Wexo.Ui

// Saves what the screen shows as a PDF report.
DashboardCommand {
    text: "Salvar relatório em PDF…"
    glyph: Theme.iconPdf
    hint: "Salva os números e os gráficos da tela em um relatório PDF"
    sequences: ["Ctrl+P"]
    keyLines: ["Ctrl+P", "Salvar relatório em PDF…"]
}
