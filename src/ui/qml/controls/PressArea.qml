import QtQuick

// The pointer side of the plain controls (button, check box): hover and press over the whole control,
// and a click that gives the control focus without the keyboard's focus mark.
MouseArea {
    id: area
    // The control's focus came from a click, so it is not shown as keyboard focus.
    property bool gaveFocus: false
    signal activated()

    anchors.fill: parent
    hoverEnabled: true
    onClicked: {
        area.gaveFocus = true;
        area.parent.forceActiveFocus(Qt.MouseFocusReason);
        area.activated();
    }
    Connections {
        target: area.parent
        function onActiveFocusChanged() {
            if (!area.parent.activeFocus)
                area.gaveFocus = false;
        }
    }
}
