import QtQuick
import Wexo.Ui

// A caption over an amount on a translucent box, in the middle of a ring.
Column {
    id: root
    property string caption
    property string amount
    property var style: Theme.text.titleMedium
    // The hole of the ring it sits in (0: no limit): the amount steps its size down to stay inside it.
    property real holeRadius: 0
    readonly property real roomAcross: {
        if (root.holeRadius <= 0)
            return Infinity;
        const half = root.implicitHeight / 2;
        return 2 * Math.sqrt(Math.max(0, root.holeRadius * root.holeRadius - half * half));
    }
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
    TextMetrics {
        id: whole
        text: root.amount
        font.pixelSize: root.style.size
        font.weight: root.style.weight
    }
    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        implicitWidth: Math.min(Math.ceil(whole.advanceWidth) + 8, Math.max(40, root.roomAcross))
        implicitHeight: Math.ceil(whole.height) + 4
        radius: 4
        color: Theme.totalBox
        Text {
            id: amountText
            objectName: "totalAmount"
            anchors.centerIn: parent
            width: parent.width - 8
            horizontalAlignment: Text.AlignHCenter
            text: root.amount
            textFormat: Text.PlainText
            maximumLineCount: 1
            // A step down at a time, never below 9 pixels, when the hole is narrower than the amount.
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 9
            elide: Text.ElideRight
            color: root.style.color
            font.pixelSize: root.style.size
            font.weight: root.style.weight
            Accessible.ignored: true
        }
    }
}
