import QtQuick
import QtQuick.Templates as T
import Wexo.Ui

T.CheckBox {
    id: control
    implicitWidth: implicitIndicatorWidth + leftPadding + rightPadding
    implicitHeight: 40
    padding: 11
    focusPolicy: Qt.StrongFocus

    indicator: Rectangle {
        x: control.leftPadding
        y: (control.height - height) / 2
        implicitWidth: 18
        implicitHeight: 18
        width: 18
        height: 18
        radius: 2
        color: control.checked ? Theme.primary : "transparent"
        border.width: control.checked ? 0 : 2
        border.color: Theme.colors.onSurfaceVariant
        Text {
            anchors.centerIn: parent
            visible: control.checked
            text: Theme.iconCheck
            font.family: Theme.iconFont
            font.pixelSize: 16
            color: Theme.colors.onPrimary
        }
        Rectangle {
            anchors.centerIn: parent
            width: 40
            height: 40
            radius: width / 2
            color: control.checked ? Theme.primary : Theme.colors.onSurface
            opacity: control.pressed || control.visualFocus ? 0.12 : control.hovered ? 0.08 : 0
        }
    }
    contentItem: Item {}
}
