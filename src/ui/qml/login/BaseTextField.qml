import QtQuick
import Wexo.Ui

// A labelled one-line field of the forms. With `submitsOnEnter` false, Enter moves to the next field;
// with it true, Enter calls `submitted`.
BaseWidget {
    id: root
    property alias label: field.label
    property alias text: field.text
    property alias field: field
    property bool obscure: false
    property bool readOnly: false
    property bool submitsOnEnter: false
    property color backdrop: Theme.background
    signal submitted()

    TextField {
        id: field
        echoMode: root.obscure ? TextInput.Password : TextInput.Normal
        readOnly: root.readOnly
        gapColor: root.backdrop
        Keys.onReturnPressed: root.enter()
        Keys.onEnterPressed: root.enter()
    }

    function enter() {
        if (submitsOnEnter)
            submitted();
        else
            field.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason);
    }
}
