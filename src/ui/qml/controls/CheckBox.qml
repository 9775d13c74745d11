import QtQuick
import Wexo.Ui

// Material 3 check box, without a text of its own (its line's text stands beside it). Plain Qt Quick,
// like the login's other controls. Reached by Tab; Space toggles it.
// It shows `checked` and never sets it itself: a click or Space tells `toggled`, and the owner flips
// the value `checked` is bound to (a stored setting), so the box always shows what is stored.
Item {
    id: control
    property bool checked: false
    readonly property bool pressed: press.pressed
    readonly property bool hovered: press.containsMouse
    // Focus that came from the keyboard, which the state layer shows; a click's focus is not shown.
    readonly property bool visualFocus: activeFocus && !press.gaveFocus
    // The user asked to flip it.
    signal toggled()

    function toggle() { control.toggled() }

    implicitWidth: 40
    implicitHeight: 40
    activeFocusOnTab: true

    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: checked
    Accessible.focusable: true
    Accessible.onToggleAction: if (control.enabled) control.toggle()
    Accessible.onPressAction: if (control.enabled) control.toggle()

    Keys.onSpacePressed: event => { if (!event.isAutoRepeat) control.toggle() }

    Rectangle {
        anchors.centerIn: parent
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
            Accessible.ignored: true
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

    PressArea {
        id: press
        onActivated: control.toggle()
    }
}
