import QtQuick
import QtQuick.Dialogs
import Wexo.Ui

// A card's context menu: its data as a table, copied for a spreadsheet, saved as CSV, or the card
// saved as a picture. Opens on a right click, a long press on touch, or openFromKeyboard().
Item {
    id: root
    // The card as drawn, and what it reads its data from (a CardFeed).
    property Item card: parent
    property string title
    property var source: null
    anchors.fill: parent
    enabled: !!source

    function openAt(x: real, y: real) {
        menu.popup(root, x, y);
    }
    function openFromKeyboard() {
        menu.popup(root, Theme.spacing.large, Theme.spacing.large);
        menu.currentIndex = 0;
    }
    // The save dialogs open on the suggested file each time; the user's folder choice is theirs.
    function ask(dialog: FileDialog, suffix: string) {
        const file = root.source.suggestedFile(root.title, suffix);
        dialog.currentFolder = file.toString().substring(0, file.toString().lastIndexOf("/"));
        dialog.selectedFile = file;
        dialog.open();
    }

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: eventPoint => root.openAt(eventPoint.position.x, eventPoint.position.y)
    }
    TapHandler {
        id: touch
        acceptedDevices: PointerDevice.TouchScreen
        onLongPressed: root.openAt(touch.point.position.x, touch.point.position.y)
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
            onTriggered: root.source.copyTable()
        }
        MenuItem {
            objectName: "saveCsv"
            text: "Salvar CSV…"
            Accessible.name: text
            Accessible.description: "Salva os dados em um arquivo CSV."
            onTriggered: root.ask(csvDialog, "csv")
        }
        MenuItem {
            objectName: "saveImage"
            text: "Salvar imagem…"
            Accessible.name: text
            Accessible.description: "Salva uma imagem PNG do cartão."
            onTriggered: root.ask(imageDialog, "png")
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
        onAccepted: root.source.saveCsv(selectedFile)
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
            if (!root.card.grabToImage(result => root.source.saveImage(result.image, file)))
                root.source.saveImage(undefined, file);
        }
    }

    CardTableDialog {
        id: tableDialog
        title: root.title
        source: root.source
    }
}
