import QtQuick
import QtQuick.Templates as T
import Wexo.Ui

// Material 3 switch: a 52 × 32 track, the handle grows when on.
T.Switch {
    id: control
    implicitWidth: implicitIndicatorWidth + leftPadding + rightPadding
    implicitHeight: 40
    padding: 4
    focusPolicy: Qt.StrongFocus

    indicator: Rectangle {
        implicitWidth: 52
        implicitHeight: 32
        x: control.leftPadding
        y: (control.height - height) / 2
        radius: height / 2
        color: control.checked ? Theme.primary : Theme.surfaceContainerHighest
        border.width: control.checked ? 0 : 2
        border.color: Theme.outline

        Rectangle {
            readonly property real size: control.checked || control.pressed ? 24 : 16
            width: size
            height: size
            radius: size / 2
            x: control.checked ? parent.width - width - 4 : 8 - (size - 16) / 2
            y: (parent.height - height) / 2
            color: control.checked ? Theme.colors.onPrimary : Theme.outline
            Behavior on x { NumberAnimation { duration: 120 } }
        }
        Rectangle {
            anchors.fill: parent
            anchors.margins: -4
            radius: height / 2
            color: Theme.colors.onSurface
            opacity: control.visualFocus ? 0.12 : control.hovered ? 0.08 : 0
        }
    }
    contentItem: Item {}
}
