import QtQuick
import QtQuick.Templates as T
import Wexo.Ui

T.Menu {
    id: control
    implicitWidth: Math.max(112, contentWidth + leftPadding + rightPadding)
    implicitHeight: contentHeight + topPadding + bottomPadding
    topPadding: Theme.spacing.small
    bottomPadding: Theme.spacing.small
    margins: Theme.spacing.small
    delegate: MenuItem {}

    contentItem: ListView {
        implicitHeight: contentHeight
        implicitWidth: contentItem.childrenRect.width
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
