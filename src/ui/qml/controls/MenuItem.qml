import QtQuick
import QtQuick.Templates as T
import Wexo.Ui

T.MenuItem {
    id: control
    // The text's size and weight; a menu of large entries grows its rows with them.
    property var textStyle: Theme.text.labelLarge
    implicitWidth: Math.max(112, contentItem.implicitWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(48, contentItem.implicitHeight + 8)
    leftPadding: Theme.spacing.medium
    rightPadding: Theme.spacing.medium

    contentItem: Text {
        text: control.text
        textFormat: Text.PlainText
        color: control.enabled ? Theme.colors.onSurface : Qt.alpha(Theme.colors.onSurface, 0.38)
        font.pixelSize: control.textStyle.size
        font.weight: control.textStyle.weight
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    background: Rectangle {
        color: Theme.colors.onSurface
        opacity: control.down ? 0.12 : control.highlighted || control.hovered ? 0.08 : 0
    }
}
