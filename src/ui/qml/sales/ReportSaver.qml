import QtQuick
import QtQuick.Dialogs
import Wexo.Ui

// "Salvar relatório em PDF…": the save dialog on the suggested name, then the report written off the
// UI thread; a note with a turning indicator shows when the writing takes more than a moment.
Item {
    id: saver
    objectName: "reportSaver"
    property SalesController controller
    readonly property bool busy: exporter.busy

    function ask() {
        if (exporter.busy)
            return;
        const file = exporter.suggestedFile();
        const text = String(file);
        dialog.currentFolder = text.substring(0, text.lastIndexOf("/"));
        dialog.selectedFile = file;
        dialog.open();
    }

    Connections {
        target: ReportRequest
        function onRequested() { saver.ask() }
    }

    ReportExport {
        id: exporter
        objectName: "reportExport"
        controller: saver.controller
    }

    FileDialog {
        id: dialog
        objectName: "reportDialog"
        title: "Salvar relatório em PDF"
        fileMode: FileDialog.SaveFile
        defaultSuffix: "pdf"
        nameFilters: ["Documentos PDF (*.pdf)"]
        acceptLabel: "Salvar"
        rejectLabel: "Cancelar"
        onAccepted: exporter.save(selectedFile)
    }

    // Shown after a moment, so a quick report does not flash it.
    Timer {
        id: moment
        interval: 300
        running: exporter.busy
    }
    Rectangle {
        objectName: "reportProgress"
        visible: exporter.busy && !moment.running
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        width: row.implicitWidth + 32
        height: row.implicitHeight + 16
        radius: 8
        color: Theme.colors.inverseSurface
        Accessible.role: Accessible.StatusBar
        Accessible.name: note.text
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 12
            BusyIndicator {
                width: 24
                height: 24
                running: parent.visible
                color: Theme.colors.onInverseSurface
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                id: note
                text: "Gerando o relatório em PDF…"
                color: Theme.colors.onInverseSurface
                font.pixelSize: Theme.text.bodyMedium.size
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
}
