import QtQuick
import QtQuick.Dialogs
import Wexo.Ui

// What a card's context menu shows: the menu itself, the two save dialogs and the table view; the
// report's dialog belongs to the page, which the last entry asks.
Item {
    id: parts
    required property Item card
    required property string title
    required property var source
    readonly property alias menu: menu

    // The save dialogs open on the suggested file each time; the user's folder choice is theirs.
    function ask(dialog: FileDialog, suffix: string) {
        const file = parts.source.suggestedFile(parts.title, suffix);
        dialog.currentFolder = file.toString().substring(0, file.toString().lastIndexOf("/"));
        dialog.selectedFile = file;
        dialog.open();
    }

    Menu {
        id: menu
        objectName: "cardMenu"

        MenuItem {
            objectName: "viewTable"
            text: "Ver como tabela"
            Accessible.name: text
            Accessible.description: "Mostra os dados do cartão em uma tabela."
            onTriggered: tableDialog.open()
        }
        MenuItem {
            objectName: "copyData"
            text: "Copiar dados"
            Accessible.name: text
            Accessible.description: "Copia os dados, separados por tabulação, para colar em uma planilha."
            onTriggered: parts.source.copyTable()
        }
        MenuItem {
            objectName: "saveCsv"
            text: "Salvar CSV…"
            Accessible.name: text
            Accessible.description: "Salva os dados em um arquivo CSV."
            onTriggered: parts.ask(csvDialog, "csv")
        }
        MenuItem {
            objectName: "saveImage"
            text: "Salvar imagem…"
            Accessible.name: text
            Accessible.description: "Salva uma imagem PNG do cartão."
            onTriggered: parts.ask(imageDialog, "png")
        }
        MenuItem {
            objectName: "saveReport"
            text: "Salvar relatório em PDF…"
            Accessible.name: text
            Accessible.description: "Salva os números e os gráficos da tela em um relatório PDF."
            onTriggered: ReportRequest.requested()
        }
    }

    FileDialog {
        id: csvDialog
        objectName: "csvDialog"
        title: "Salvar dados em CSV"
        fileMode: FileDialog.SaveFile
        defaultSuffix: "csv"
        nameFilters: ["Arquivos CSV (*.csv)"]
        acceptLabel: "Salvar"
        rejectLabel: "Cancelar"
        onAccepted: parts.source.saveCsv(selectedFile)
    }
    FileDialog {
        id: imageDialog
        objectName: "imageDialog"
        title: "Salvar imagem do cartão"
        fileMode: FileDialog.SaveFile
        defaultSuffix: "png"
        nameFilters: ["Imagens PNG (*.png)"]
        acceptLabel: "Salvar"
        rejectLabel: "Cancelar"
        onAccepted: {
            const file = selectedFile;
            // The card's own subtree is drawn, nothing that lies over it; a card off the screen has
            // no picture, which saveImage() reports.
            if (!parts.card.grabToImage(result => parts.source.saveImage(result.image, file)))
                parts.source.saveImage(undefined, file);
        }
    }

    CardTableDialog {
        id: tableDialog
        title: parts.title
        source: parts.source
    }
}
