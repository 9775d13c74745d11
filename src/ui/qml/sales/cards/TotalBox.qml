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
        // The height at the style's own size: the amount's size must not feed back into its room.
        const half = (captionText.implicitHeight + whole.height + 4 + root.bottomPadding) / 2;
        return 2 * Math.sqrt(Math.max(0, root.holeRadius * root.holeRadius - half * half));
    }
    spacing: 0
    Accessible.role: Accessible.StaticText
    Accessible.name: caption + " " + amount

    Text {
        id: captionText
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
            // Stepped down to stay inside the hole, but never below what can still be read: a hole
            // too small for that is overlapped rather than the amount cut.
            font.pixelSize: Math.max(11, Math.min(root.style.size,
                                                  Math.floor(root.style.size * (root.roomAcross - 8) / Math.max(1, whole.advanceWidth))))
            font.weight: root.style.weight
            Accessible.ignored: true
        }
    }
}
