import QtQuick
import Wexo.Ui

// A caption over an amount on a translucent box, in the middle of a ring.
Column {
    id: root
    property string caption
    property string amount
    property var style: Theme.text.titleMedium
    spacing: 0
    Accessible.role: Accessible.StaticText
    Accessible.name: caption + " " + amount

    Text {
        objectName: "totalCaption"
        anchors.horizontalCenter: parent.horizontalCenter
        text: root.caption
        textFormat: Text.PlainText
        color: root.style.color
        font.pixelSize: root.style.size
        font.weight: root.style.weight
        Accessible.ignored: true
    }
    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        implicitWidth: amountText.implicitWidth + 8
        implicitHeight: amountText.implicitHeight + 4
        radius: 4
        color: Theme.totalBox
        Text {
            id: amountText
            objectName: "totalAmount"
            anchors.centerIn: parent
            text: root.amount
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: root.style.color
            font.pixelSize: root.style.size
            font.weight: root.style.weight
            Accessible.ignored: true
        }
    }
}
