import QtQuick
import Wexo.Ui

// Material 3 common button: filled by default, a text button with `flat`. Plain Qt Quick rather than
// a control template, like the other controls of the login screen: the program's first frame then
// does not wait for the templates' plugin. Reached by Tab; Space, Enter and Return press it.
Item {
    id: control
    property string text
    property bool flat: false
    property real fontSize: Theme.text.labelLarge.size
    readonly property bool pressed: press.pressed
    readonly property bool hovered: press.containsMouse
    // Focus that came from the keyboard, which the state layer shows; a click's focus is not shown.
    readonly property bool visualFocus: activeFocus && !press.gaveFocus
    signal clicked()

    readonly property real leftPadding: flat ? Theme.spacing.medium : Theme.spacing.extraLarge
    readonly property real rightPadding: leftPadding
    readonly property real topPadding: 10
    readonly property real bottomPadding: 10

    implicitWidth: Math.max(flat ? 48 : 64, label.implicitWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(40, label.implicitHeight + topPadding + bottomPadding)
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.focusable: true
    Accessible.onPressAction: if (control.enabled) control.clicked()

    Keys.onSpacePressed: event => { if (!event.isAutoRepeat) control.clicked() }
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

    Rectangle {
        id: background
        anchors.fill: parent
        radius: height / 2
        color: control.flat ? "transparent" : !control.enabled ? Qt.alpha(Theme.colors.onSurface, 0.12) : Theme.primary
        // State layer: hover 8 %, press 12 %, keyboard focus 12 %.
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: control.flat ? Theme.primary : Theme.colors.onPrimary
            opacity: control.pressed || control.visualFocus ? 0.12 : control.hovered ? 0.08 : 0
        }
    }

    Text {
        id: label
        x: control.leftPadding
        y: control.topPadding
        width: control.width - control.leftPadding - control.rightPadding
        height: control.height - control.topPadding - control.bottomPadding
        text: control.text
        textFormat: Text.PlainText
        font.pixelSize: control.fontSize
        font.weight: Theme.text.labelLarge.weight
        font.letterSpacing: Theme.text.labelLarge.letterSpacing
        color: !control.enabled ? Qt.alpha(Theme.colors.onSurface, 0.38) : control.flat ? Theme.primary : Theme.colors.onPrimary
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        Accessible.ignored: true
    }

    PressArea {
        id: press
        onActivated: control.clicked()
    }
}
