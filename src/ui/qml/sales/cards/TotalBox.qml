import QtQuick
import Wexo.Ui

// A caption over an amount on a translucent box, in the middle of a ring.
Column {
    id: root
    property string caption
    property string amount
    property var style: Theme.text.titleMedium
    // How far above the ring's centre the text sits, at the style's own size.
    property real lift: 0
    // The hole of the ring it sits in (0: no limit): the text steps its size down to stay inside it.
    property real holeRadius: 0
    // The amount in its compact form ("R$ 600M"), for a hole too small for the whole figure.
    property string shortAmount
    // Below this a figure is no longer read at a glance: a smaller hole first breaks the amount after
    // "R$", then shows its compact form (a screen reader still hears the whole amount).
    readonly property int smallest: 9
    readonly property int breakAt: amount.indexOf(" ")
    readonly property int form: {
        if (holeRadius <= 0 || fit(whole.advanceWidth, 2) * style.size >= smallest)
            return TotalBox.Form.OneLine
        if (breakAt > 0 && fit(Math.max(head.advanceWidth, tail.advanceWidth), 3) * style.size >= smallest)
            return TotalBox.Form.TwoLines
        return shortAmount !== "" ? TotalBox.Form.Short : TotalBox.Form.TwoLines
    }
    enum Form { OneLine, TwoLines, Short }
    readonly property real share: form === TotalBox.Form.OneLine ? fit(whole.advanceWidth, 2)
                                : form === TotalBox.Form.TwoLines ? fit(Math.max(head.advanceWidth, tail.advanceWidth), 3)
                                : fit(shortWidth.advanceWidth, 2)
    readonly property int size: holeRadius > 0 ? Math.max(smallest, Math.min(style.size, Math.floor(style.size * share)))
                                               : style.size
    readonly property string shownAmount: form === TotalBox.Form.TwoLines
                                          ? amount.substring(0, breakAt) + "\n" + amount.substring(breakAt + 1)
                                          : form === TotalBox.Form.Short ? shortAmount : amount

    // The share of the style's size at which the caption over an amount `amountWidth` wide (at the
    // style's size) on `lines` lines in all, lifted as it is, keeps its corners inside the hole;
    // everything scales with the size, the lift too.
    function fit(amountWidth, lines) {
        const w = Math.max(captionWidth.advanceWidth, amountWidth + 8)
        const h = captionMetrics.height * lines + 4
        const reach = Math.sqrt(w * w / 4 + Math.pow(h / 2 + root.lift / 2, 2))
        return reach > 0 ? root.holeRadius / reach : 1
    }

    spacing: 0
    bottomPadding: lift * size / style.size
    Accessible.role: Accessible.StaticText
    Accessible.name: caption + " " + amount

    FontMetrics {
        id: captionMetrics
        font.pixelSize: root.style.size
        font.weight: root.style.weight
    }
    TextMetrics {
        id: captionWidth
        text: root.caption
        font: captionMetrics.font
    }
    TextMetrics {
        id: whole
        text: root.amount
        font: captionMetrics.font
    }
    TextMetrics {
        id: head
        text: root.amount.substring(0, Math.max(0, root.breakAt))
        font: captionMetrics.font
    }
    TextMetrics {
        id: shortWidth
        text: root.shortAmount
        font: captionMetrics.font
    }
    TextMetrics {
        id: tail
        text: root.amount.substring(root.breakAt + 1)
        font: captionMetrics.font
    }
    Text {
        id: captionText
        objectName: "totalCaption"
        anchors.horizontalCenter: parent.horizontalCenter
        text: root.caption
        textFormat: Text.PlainText
        color: root.style.color
        font.pixelSize: root.size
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
            text: root.shownAmount
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            color: root.style.color
            font.pixelSize: root.size
            font.weight: root.style.weight
            Accessible.ignored: true
        }
    }
}
