pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Wexo.Ui

// A card's data as a table: the column names over the rows, scrolled both ways, closed by Esc or
// "Fechar". The table is read from the card's feed each time the dialog opens.
Dialog {
    id: dialog
    objectName: "cardTableDialog"
    // A CardFeed.
    property var source: null
    readonly property SalesTableModel table: SalesTableModel {}
    readonly property real cellPadding: Theme.spacing.medium
    readonly property real rowHeight: 36

    width: Math.min(900, (parent ? parent.width : 900) - 2 * Theme.spacing.large)
    height: Math.min(600, (parent ? parent.height : 600) - 2 * Theme.spacing.large)
    padding: Theme.spacing.large
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside

    onAboutToShow: source ? source.fillTable(table) : table.clear()
    onOpened: rows.forceActiveFocus()
    onClosed: table.clear()

    // Each column as wide as its name (drawn bold) and its longest cell, within reason; longer cells
    // are elided.
    function columnWidth(index: int): real {
        const name = nameMetrics.advanceWidth(dialog.table.headers[index] || "");
        const cell = metrics.advanceWidth(dialog.table.longest[index] || "");
        return Math.min(480, Math.max(60, Math.ceil(Math.max(name, cell)) + 2 * cellPadding + 2));
    }
    readonly property real tableWidth: {
        let sum = 0;
        for (let i = 0; i < table.headers.length; ++i)
            sum += columnWidth(i);
        return sum;
    }

    FontMetrics {
        id: metrics
        font.pixelSize: Theme.text.bodyMedium.size
    }
    FontMetrics {
        id: nameMetrics
        font.pixelSize: Theme.text.bodyMedium.size
        font.bold: true
    }

    contentItem: Item {
        implicitHeight: 400
        DialogTitle {
            id: heading
            anchors.left: parent.left
            anchors.right: parent.right
            text: dialog.title
        }
        // The column names, kept in view over the rows and moved sideways with them.
        Item {
            id: columnNames
            objectName: "columnNames"
            anchors.top: heading.bottom
            anchors.topMargin: Theme.spacing.medium
            anchors.left: parent.left
            anchors.right: parent.right
            height: dialog.rowHeight
            clip: true
            Rectangle {
                x: -rows.contentX
                width: Math.max(rows.width, dialog.tableWidth)
                height: dialog.rowHeight
                color: Theme.surfaceContainerHigh
                Row {
                    Repeater {
                        model: dialog.table.headers
                        Text {
                            required property string modelData
                            required property int index
                            width: dialog.columnWidth(index)
                            height: dialog.rowHeight
                            leftPadding: dialog.cellPadding
                            rightPadding: dialog.cellPadding
                            text: modelData
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            verticalAlignment: Text.AlignVCenter
                            color: Theme.colors.onSurface
                            font.pixelSize: Theme.text.bodyMedium.size
                            font.bold: true
                            Accessible.role: Accessible.ColumnHeader
                            Accessible.name: text
                        }
                    }
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: Theme.outlineVariant
                }
            }
        }
        ListView {
            id: rows
            objectName: "tableRows"
            anchors.top: columnNames.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: close.top
            anchors.bottomMargin: Theme.spacing.medium
            clip: true
            model: dialog.table
            contentWidth: dialog.tableWidth
            flickableDirection: Flickable.AutoFlickIfNeeded
            boundsBehavior: Flickable.StopAtBounds
            activeFocusOnTab: true
            keyNavigationEnabled: true
            Accessible.role: Accessible.Table
            Accessible.name: dialog.title
            Keys.onLeftPressed: contentX = Math.max(0, contentX - 40)
            Keys.onRightPressed: contentX = Math.max(0, Math.min(contentWidth - width, contentX + 40))

            delegate: Rectangle {
                id: line
                required property list<string> cells
                required property string spoken
                objectName: "tableRow"
                width: Math.max(rows.width, dialog.tableWidth)
                height: dialog.rowHeight
                color: rows.activeFocus && ListView.isCurrentItem ? Qt.alpha(Theme.colors.onSurface, 0.08)
                                                                  : "transparent"
                Accessible.role: Accessible.Row
                Accessible.name: spoken
                Row {
                    Repeater {
                        model: line.cells
                        Text {
                            required property string modelData
                            required property int index
                            width: dialog.columnWidth(index)
                            height: dialog.rowHeight
                            leftPadding: dialog.cellPadding
                            rightPadding: dialog.cellPadding
                            text: modelData
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            verticalAlignment: Text.AlignVCenter
                            color: Theme.colors.onSurface
                            font.pixelSize: Theme.text.bodyMedium.size
                            Accessible.role: Accessible.Cell
                            Accessible.name: text
                        }
                    }
                }
            }
        }
        ScrollBar {
            flickable: rows
            anchors.right: rows.right
            anchors.top: rows.top
            anchors.bottom: rows.bottom
        }
        ScrollBar {
            flickable: rows
            orientation: Qt.Horizontal
            anchors.left: rows.left
            anchors.right: rows.right
            anchors.bottom: rows.bottom
        }
        Button {
            id: close
            objectName: "closeTable"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            flat: true
            text: "Fechar"
            Accessible.name: text
            Accessible.description: "Fecha a tabela."
            onClicked: dialog.close()
        }
    }
}
