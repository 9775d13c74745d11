import QtQuick
import Wexo.Ui

// A labelled one-line field of the forms. With `submitsOnEnter` false, Enter moves to the next field;
// with it true, Enter calls `submitted`. A non-empty `errorText` stands under the field, in the error
// colour, and is the field's accessible description.
BaseWidget {
    id: root
    property alias label: field.label
    property alias text: field.text
    property alias field: field
    property bool obscure: false
    property bool readOnly: false
    property bool submitsOnEnter: false
    property color backdrop: Theme.background
    property string errorText: ""
    signal submitted()

    // The message 4 under the field and 4 more above the next field's floating label.
    implicitHeight: field.implicitHeight + 8 + (errorLine.visible ? errorLine.implicitHeight + Theme.spacing.small : 0)

    TextField {
        id: field
        echoMode: root.obscure ? TextInput.Password : TextInput.Normal
        readOnly: root.readOnly
        gapColor: root.backdrop
        error: root.errorText.length > 0
        Accessible.description: root.errorText
        Keys.onReturnPressed: root.enter()
        Keys.onEnterPressed: root.enter()

        Text {
            id: errorLine
            objectName: "errorText"
            visible: root.errorText.length > 0
            x: Theme.spacing.large
            y: parent.height + Theme.spacing.extraSmall
            width: parent.width - 2 * Theme.spacing.large
            text: root.errorText
            wrapMode: Text.WordWrap
            color: Theme.error
            font.pixelSize: Theme.text.bodySmall.size
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
        }
    }

    function enter() {
        if (submitsOnEnter)
            submitted();
        else
            field.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason);
    }
}
