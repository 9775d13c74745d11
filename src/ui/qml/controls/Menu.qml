import QtQuick
import QtQuick.Templates as T
import Wexo.Ui

T.Menu {
    id: control
    // As wide as the widest entry, so none is cut short; the list's own width follows the menu's.
    implicitWidth: {
        let widest = 112;
        for (let i = 0; i < count; ++i) {
            const entry = itemAt(i);
            if (entry)
                widest = Math.max(widest, entry.implicitWidth);
        }
        return widest + leftPadding + rightPadding;
    }
    implicitHeight: contentHeight + topPadding + bottomPadding
    topPadding: Theme.spacing.small
    bottomPadding: Theme.spacing.small
    margins: Theme.spacing.small
    delegate: MenuItem {}

    contentItem: ListView {
        implicitHeight: contentHeight
        model: control.contentModel
        interactive: Window.window ? contentHeight + control.topPadding + control.bottomPadding > Window.window.height : false
        clip: true
        currentIndex: control.currentIndex
    }
    background: Rectangle {
        implicitWidth: 112
        radius: Theme.radius.extraSmall
        color: Theme.surfaceContainerHigh
        border.width: 1
        border.color: Theme.outlineVariant
    }
}
