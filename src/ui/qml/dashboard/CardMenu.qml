import QtQuick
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
        partsLoader.active = true;
        (partsLoader.item as CardMenuParts).menu.popup(root, x, y);
    }
    function openFromKeyboard() {
        partsLoader.active = true;
        const menu = (partsLoader.item as CardMenuParts).menu;
        menu.popup(root, Theme.spacing.large, Theme.spacing.large);
        menu.currentIndex = 0;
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

    // The menu and its dialogs are made the first time the menu opens: six cards carry one each, and
    // most are never opened.
    Loader {
        id: partsLoader
        anchors.fill: parent
        active: false
        sourceComponent: parts
    }

    // The linter of Qt 6.4 does not see the document's ids inside a component; `pragma ComponentBehavior:
    // Bound` would let it, but Qt 6.4's Loader then refuses to make the component.
    // qmllint disable unqualified

    Component {
        id: parts
        CardMenuParts {
            card: root.card
            title: root.title
            source: root.source
        }
    }
    // qmllint enable unqualified
}
