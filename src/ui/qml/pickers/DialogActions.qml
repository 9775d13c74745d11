import QtQuick
import Wexo.Ui

// The pickers' "Cancelar" and "OK" text buttons, at the end edge, in reading (and Tab) order.
Item {
    id: actions
    signal cancel()
    signal confirm()
    implicitHeight: 56
    Row {
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        Button {
            objectName: "cancelButton"
            flat: true
            text: "Cancelar"
            Accessible.name: text
            onClicked: actions.cancel()
        }
        Button {
            objectName: "okButton"
            flat: true
            text: "OK"
            Accessible.name: text
            onClicked: actions.confirm()
        }
    }
}
