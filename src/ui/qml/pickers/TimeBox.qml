import QtQuick
import QtQuick.Templates as T
import Wexo.Ui

// One half of the time picker's display (hours or minutes): a box that selects which half the dial
// sets, and steps its value with the arrow keys.
T.AbstractButton {
    id: box
    property int value: 0
    property int count: 24 // values run 0 to count - 1 and wrap
    property bool selected: false
    property string what // "Hora" or "Minuto"
    readonly property string shown: (value < 10 ? "0" : "") + value

    signal stepped(int value)
    signal confirm()

    implicitWidth: 96
    implicitHeight: 80
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.SpinBox
    Accessible.name: shown
    Accessible.description: what
    Accessible.onIncreaseAction: stepped((value + 1) % count)
    Accessible.onDecreaseAction: stepped((value + count - 1) % count)

    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Up || event.key === Qt.Key_Right) {
            stepped((value + 1) % count);
        } else if (event.key === Qt.Key_Down || event.key === Qt.Key_Left) {
            stepped((value + count - 1) % count);
        } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            confirm();
        } else {
            return;
        }
        event.accepted = true;
    }

    contentItem: Text {
        text: box.shown
        font.pixelSize: 57
        color: box.selected ? Theme.colors.onPrimaryContainer : Theme.colors.onSurface
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: 8
        color: box.selected ? Theme.colors.primaryContainer : Theme.surfaceContainerHighest
        border.width: box.visualFocus ? 2 : 0
        border.color: Theme.primary
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: box.selected ? Theme.colors.onPrimaryContainer : Theme.colors.onSurface
            opacity: box.pressed ? 0.12 : box.hovered ? 0.08 : 0
        }
    }
}
