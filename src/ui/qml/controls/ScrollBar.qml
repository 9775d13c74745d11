import QtQuick
import Wexo.Ui

// A thin scroll bar along one edge of a Flickable (place it over that edge): it shows while the view
// moves or the pointer rests on it, and its thumb can be dragged. Plain Qt Quick, like the login's
// other controls.
Item {
    id: bar
    property Flickable flickable
    property int orientation: Qt.Vertical
    readonly property bool vertical: orientation === Qt.Vertical
    readonly property real size: !flickable ? 1
                               : vertical ? flickable.visibleArea.heightRatio : flickable.visibleArea.widthRatio
    readonly property real position: !flickable ? 0
                                   : vertical ? flickable.visibleArea.yPosition : flickable.visibleArea.xPosition
    readonly property bool active: !!flickable && (flickable.moving || drag.active || hover.hovered)
    readonly property real length: vertical ? height : width

    implicitWidth: 8
    implicitHeight: 8
    visible: size < 1.0
    Accessible.role: Accessible.ScrollBar

    HoverHandler { id: hover }

    Rectangle {
        id: thumb
        readonly property real along: Math.max(16, bar.size * (bar.length - 2))
        readonly property real at: 1 + Math.max(0, Math.min(1 - bar.size, bar.position)) * (bar.length - 2)
        x: bar.vertical ? 1 : at
        y: bar.vertical ? at : 1
        width: bar.vertical ? bar.width - 2 : along
        height: bar.vertical ? along : bar.height - 2
        radius: Math.min(width, height) / 2
        color: Theme.colors.onSurfaceVariant
        opacity: bar.active ? 0.6 : 0.0
        Behavior on opacity { NumberAnimation { duration: 200 } }

        DragHandler {
            id: drag
            target: null
            property real startContent: 0
            onActiveChanged: if (active && bar.flickable)
                startContent = bar.vertical ? bar.flickable.contentY : bar.flickable.contentX
            onTranslationChanged: {
                const f = bar.flickable;
                if (!active || !f || bar.length <= 0)
                    return;
                const moved = (bar.vertical ? translation.y : translation.x) / bar.length;
                if (bar.vertical) {
                    const room = Math.max(0, f.contentHeight - f.height);
                    f.contentY = Math.max(f.originY, Math.min(f.originY + room, startContent + moved * f.contentHeight));
                } else {
                    const room = Math.max(0, f.contentWidth - f.width);
                    f.contentX = Math.max(f.originX, Math.min(f.originX + room, startContent + moved * f.contentWidth));
                }
            }
        }
    }
}
