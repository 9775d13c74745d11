import QtQuick
import QtQuick.Templates as T
import Wexo.Ui

// Basic Material 3 dialog: 400 wide or nearly the window's width, centred, closed by Esc.
T.Dialog {
    id: control
    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(400, (parent ? parent.width : 400) - 2 * Theme.spacing.large)
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)
    padding: Theme.spacing.extraLarge
    modal: true
    closePolicy: T.Popup.CloseOnEscape

    background: Rectangle {
        radius: Theme.radius.extraLarge
        color: Theme.surfaceContainerHigh
    }
    T.Overlay.modal: Rectangle { color: Theme.dialogBarrier }
}
