import QtQuick
import QtQuick.Templates as T
import Wexo.Ui

// Plain Material 3 tooltip: inverse surface, small text, shown after a short hover.
T.ToolTip {
    id: control
    x: parent ? (parent.width - implicitWidth) / 2 : 0
    y: -implicitHeight - Theme.spacing.extraSmall
    implicitWidth: Math.min(320, contentItem.implicitWidth + leftPadding + rightPadding)
    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
    margins: Theme.spacing.small
    padding: Theme.spacing.small
    delay: 500
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent | T.Popup.CloseOnReleaseOutsideParent

    contentItem: Text {
        text: control.text
        textFormat: Text.PlainText
        color: Theme.colors.onInverseSurface
        font.pixelSize: Theme.text.bodySmall.size
        wrapMode: Text.Wrap
    }
    background: Rectangle {
        radius: Theme.radius.extraSmall
        color: Theme.inverseSurface
    }
}
