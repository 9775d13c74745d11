import QtQuick
import Wexo.Ui

// One key figure of the dashboard header: the title on a primary box above the figure in an outlined
// box. Texts too long for the box fade out at its end instead of wrapping.
Item {
    id: tile
    property string title
    // The figure as the header value wrote it ("R$ 29.715.042,12", "29.715", "50,50 %").
    property string text
    property string tooltip
    // Outer spacing {left, top, right, bottom}; 10 on the right when not given.
    property var margin: undefined
    // Width of each box; a grid stretches its tiles to the cell.
    property real boxWidth: 157
    readonly property real boxHeight: 25
    // Drawn as grey bars while the figure loads.
    property bool bone: false

    readonly property var _spacing: tile.margin === undefined || tile.margin === null
                                    ? ({ left: 0, top: 0, right: 10, bottom: 0 }) : tile.margin

    implicitWidth: (tile._spacing.left || 0) + tile.boxWidth + (tile._spacing.right || 0)
    implicitHeight: (tile._spacing.top || 0) + 2 * tile.boxHeight + (tile._spacing.bottom || 0)

    Accessible.role: Accessible.StaticText
    Accessible.name: tile.title + " " + tile.text
    Accessible.description: tile.tooltip

    // One line of text centred in its box; when it does not fit it starts at the left and fades out
    // into the box's colour at the right.
    component FigureBox: Rectangle {
        id: box
        property alias text: label.text
        property var style
        property color textColor
        clip: true
        Text {
            id: label
            readonly property bool fits: implicitWidth <= width
            anchors.fill: parent
            anchors.leftMargin: 3
            anchors.rightMargin: 3
            textFormat: Text.PlainText
            wrapMode: Text.NoWrap
            horizontalAlignment: fits ? Text.AlignHCenter : Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
            color: box.textColor
            font.pixelSize: box.style.size
            font.weight: box.style.weight
            font.letterSpacing: box.style.letterSpacing
        }
        Rectangle {
            objectName: "fade"
            visible: !label.fits
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.margins: box.border.width
            width: Math.min(24, parent.width / 3)
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Qt.alpha(box.color, 0) }
                GradientStop { position: 1; color: box.color }
            }
        }
    }

    // While the figure loads, the boxes become bones under the shimmer every placeholder shares.
    Skeleton {
        objectName: "bone"
        x: tile._spacing.left || 0
        y: tile._spacing.top || 0
        width: tile.boxWidth
        height: 2 * tile.boxHeight
        active: tile.bone
        Column {
            id: boxes
            FigureBox {
                objectName: "titleBox"
                width: tile.boxWidth
                height: tile.boxHeight
                color: Theme.primary
                text: tile.title
                style: Theme.text.titleMedium
                textColor: Theme.colors.onPrimary
            }
            FigureBox {
                objectName: "figureBox"
                width: tile.boxWidth
                height: tile.boxHeight
                color: Theme.background
                border.width: 1
                border.color: Theme.outlineVariant
                text: tile.text
                style: Theme.text.bodyMedium
                textColor: Theme.text.bodyMedium.color
            }
        }
    }

    HoverHandler {
        id: hover
    }
    HoverToolTip {
        shown: hover.hovered
        text: tile.tooltip
    }
}
