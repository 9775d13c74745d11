pragma ComponentBehavior: Bound
import QtQuick
import Wexo.Ui

// The order of the sales charts, edited in a sheet: entries dragged by mouse or touch, or moved with
// Ctrl+Up and Ctrl+Down. Only "Salvar" hands the new order back; any other way out drops it.
BottomSheet {
    id: sheet
    objectName: "changeSalesProducstOrder"
    // The keys to edit; never changed here.
    property var keys: []
    // The order being edited.
    property var working: []
    readonly property real entryHeight: 56
    signal saved(var order)

    function edit(given) {
        keys = given;
        open();
    }
    // The entry at `from` dropped into the gap before `to`, both counted before the move.
    function move(from, to) {
        working = SalesChartsOrder.moved(working, from, to);
    }

    height: 500
    // A press on the entries drags an entry, not the sheet; the header still drags the sheet down.
    interactive: !onEntries.active
    topPadding: 0
    leftPadding: 15
    rightPadding: 15
    bottomPadding: 15
    onAboutToShow: working = keys.slice()
    // Keyboard users can move entries at once.
    onOpened: list.forceActiveFocus()

    contentItem: Column {
        Item {
            width: parent.width
            height: title.height
            DialogTitle {
                id: title
                width: parent.width
                topSpace: 25
                text: "Ordem dos gráficos"
            }
            Button {
                objectName: "saveOrderButton"
                anchors.right: parent.right
                y: 10
                flat: true
                text: "Salvar"
                Accessible.role: Accessible.Button
                Accessible.name: text
                onClicked: {
                    const order = sheet.working.slice();
                    sheet.close();
                    sheet.saved(order);
                }
            }
        }
        ListView {
            id: list
            objectName: "orderList"
            width: parent.width
            height: sheet.availableHeight - title.height
            clip: true
            interactive: contentHeight > height
            model: sheet.working
            keyNavigationEnabled: true
            activeFocusOnTab: true
            Accessible.role: Accessible.List
            Accessible.name: title.text

            ScrollEdges {
                flickable: list
                fadeColor: Theme.surfaceContainerHigh
            }

            // Where a dragged entry would land: the gap before this position.
            property int dropGap: -1

            PointHandler { id: onEntries }

            delegate: Item {
                id: entry
                required property string modelData
                required property int index
                readonly property bool current: ListView.isCurrentItem
                objectName: "orderEntry_" + modelData
                width: list.width
                height: sheet.entryHeight
                z: drag.active ? 2 : 0
                Accessible.role: Accessible.ListItem
                Accessible.name: face.text
                Accessible.focusable: true
                Accessible.focused: entry.current && list.activeFocus

                function gapAt(centreY) {
                    return Math.max(0, Math.min(list.count, Math.floor(centreY / sheet.entryHeight + 0.5)));
                }
                function dropAt(gap) {
                    const from = entry.index;
                    const landing = from < gap ? gap - 1 : gap;
                    sheet.move(from, gap);
                    list.currentIndex = landing;
                }

                Rectangle {
                    id: card
                    width: entry.width
                    height: entry.height
                    radius: Theme.radius.small
                    color: drag.active ? Theme.surfaceContainerHighest : "transparent"
                    border.width: entry.current && list.activeFocus ? 2 : 0
                    border.color: Theme.primary

                    Text {
                        id: face
                        anchors.left: parent.left
                        anchors.right: handle.left
                        anchors.leftMargin: Theme.spacing.large
                        anchors.verticalCenter: parent.verticalCenter
                        text: SalesChartsOrder.byName(entry.modelData)
                        elide: Text.ElideRight
                        color: Theme.text.bodyLarge.color
                        font.pixelSize: Theme.text.bodyLarge.size
                    }
                    Text {
                        id: handle
                        anchors.right: parent.right
                        anchors.rightMargin: Theme.spacing.large
                        anchors.verticalCenter: parent.verticalCenter
                        // The "drag handle" icon.
                        text: "\ue25d"
                        font.family: Theme.iconFont
                        font.pixelSize: 24
                        color: Theme.colors.onSurfaceVariant
                        Accessible.ignored: true
                    }
                    DragHandler {
                        id: drag
                        xAxis.enabled: false
                        onActiveChanged: {
                            if (active) {
                                list.currentIndex = entry.index;
                                return;
                            }
                            const gap = entry.gapAt(entry.y + card.y + card.height / 2);
                            list.dropGap = -1;
                            card.y = 0;
                            entry.dropAt(gap);
                        }
                        onTranslationChanged: if (active) list.dropGap = entry.gapAt(entry.y + card.y + card.height / 2)
                    }
                    TapHandler {
                        onTapped: {
                            list.currentIndex = entry.index;
                            list.forceActiveFocus();
                        }
                    }
                }
            }

            // The line where a dragged entry would land.
            Rectangle {
                visible: list.dropGap >= 0
                y: list.dropGap * sheet.entryHeight - height / 2 - list.contentY
                width: list.width
                height: 2
                color: Theme.primary
                z: 3
            }

            Keys.onPressed: event => {
                if (!(event.modifiers & Qt.ControlModifier) || list.currentIndex < 0)
                    return;
                const at = list.currentIndex;
                if (event.key === Qt.Key_Up && at > 0) {
                    sheet.move(at, at - 1);
                    list.currentIndex = at - 1;
                    event.accepted = true;
                } else if (event.key === Qt.Key_Down && at < list.count - 1) {
                    sheet.move(at, at + 2);
                    list.currentIndex = at + 1;
                    event.accepted = true;
                }
            }
        }
    }
}
