pragma ComponentBehavior: Bound
import QtQuick
import Wexo.Ui

// The store selector: "number - name" for each store the user may see, showing `selected`. Drawn as
// one bone, and not usable, until the stores arrive. A number missing from the list selects nothing.
Skeleton {
    id: selector
    // Loading while absent.
    property StoreListModel stores: null
    property int selected: 0
    signal changed(int store)

    readonly property bool loading: !stores || stores.loading
    // The stores' numbers in row order, held untyped to search them as a JavaScript array; the row
    // shown follows the list as well as `selected`.
    readonly property var numbers: loading ? [] : stores.numbers
    readonly property int selectedRow: numbers.indexOf(selected)

    active: loading
    implicitWidth: 155
    implicitHeight: SizeClass.isPhone ? 30 : picker.implicitHeight

    Rectangle {
        id: surface
        objectName: "storesSurface"
        // Drawn whole while loading: the selector is one bone, not its parts.
        readonly property bool skeletonWhole: true
        anchors.fill: parent
        radius: 8
        color: Theme.surfaceContainerHigh

        Elevation {
            z: -1
            anchors.fill: parent
            level: 1
            radius: surface.radius
        }

        ComboBox {
            id: picker
            objectName: "storesPicker"
            anchors.fill: parent
            implicitHeight: 36
            leftPadding: 10
            rightPadding: 32
            model: selector.loading ? null : selector.stores
            textRole: "text"
            valueRole: "number"
            // Shows `selected` only: a pick is reported, and the owner moves `selected`.
            currentIndex: selector.selectedRow
            onActivated: index => {
                selector.changed(picker.valueAt(index));
                currentIndex = Qt.binding(() => selector.selectedRow);
            }
            popup.implicitHeight: Math.min(popup.contentItem.implicitHeight + 16, 350)
            Accessible.name: displayText
            contentItem: Text {
                text: picker.displayText
                textFormat: Text.PlainText
                color: Theme.text.labelSmall.color
                font.pixelSize: Theme.text.labelSmall.size
                font.weight: Theme.text.labelSmall.weight
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
            background: FocusRing {
                radius: surface.radius
                shown: picker.visualFocus
            }
            delegate: MenuItem {
                id: entry
                required text
                required property int index
                width: ListView.view ? ListView.view.width : implicitWidth
                highlighted: picker.highlightedIndex === index
                contentItem: Text {
                    text: entry.text
                    textFormat: Text.PlainText
                    color: Theme.text.labelMedium.color
                    font.pixelSize: Theme.text.labelMedium.size
                    font.weight: Theme.text.labelMedium.weight
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                }
            }
        }
    }
}
