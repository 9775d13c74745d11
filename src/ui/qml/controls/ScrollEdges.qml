import QtQuick
import Wexo.Ui

// What a Flickable hides past its edges, made visible and within reach: at each edge with more
// content a short fade into the background and, where `buttons`, a round chevron that moves the view
// by most of a page. Over a sideways-only Flickable the mouse wheel scrolls it sideways while it has
// something more that way. Keyboard focus brings the focused control into view (FocusReveal); the
// chevrons stay out of the Tab chain for that reason. It places itself over the Flickable.
Item {
    id: edges
    property Flickable flickable
    readonly property bool horizontal: !!flickable && flickable.flickableDirection === Flickable.HorizontalFlick
    property bool buttons: edges.horizontal
    // The colour the content stands on.
    property color fadeColor: Theme.background
    property real fadeSize: 24
    // Pixels moved by one notch of a mouse wheel.
    property real wheelStep: 60

    readonly property real before: !flickable ? 0
                                 : horizontal ? flickable.contentX - flickable.originX
                                 : flickable.contentY - flickable.originY
    readonly property real after: !flickable ? 0
                                : horizontal ? flickable.originX + flickable.contentWidth - flickable.width - flickable.contentX
                                : flickable.originY + flickable.contentHeight - flickable.height - flickable.contentY
    readonly property bool overflows: !!flickable && (horizontal ? flickable.contentWidth > flickable.width
                                                                 : flickable.contentHeight > flickable.height)
    // Half a pixel of slack: a view at rest on a fractional end has nothing more to show.
    readonly property bool moreBefore: overflows && before > 0.5
    readonly property bool moreAfter: overflows && after > 0.5

    parent: flickable
    anchors.fill: parent
    z: 1

    function page(direction: int) {
        const step = Math.max(40, (edges.horizontal ? edges.flickable.width : edges.flickable.height) * 0.8);
        if (edges.horizontal)
            reveal.glideByX(direction * step);
        else
            reveal.glideByY(direction * step);
    }

    FocusReveal {
        id: reveal
        flickable: edges.flickable
        // Clear of the fade and the chevron over the edge.
        margin: edges.buttons ? 40 : edges.fadeSize
    }

    // Wheels turn vertically: over a sideways strip that turn, or a sideways swipe, moves it sideways.
    MouseArea {
        objectName: "scrollWheel"
        anchors.fill: parent
        enabled: edges.horizontal && edges.overflows
        acceptedButtons: Qt.NoButton
        onWheel: wheel => {
            const f = edges.flickable;
            const pixels = wheel.pixelDelta.x !== 0 || wheel.pixelDelta.y !== 0;
            const d = pixels ? wheel.pixelDelta : wheel.angleDelta;
            const along = Math.abs(d.x) > Math.abs(d.y) ? d.x : d.y;
            const moved = pixels ? along : along / 120 * edges.wheelStep;
            const to = Math.max(f.originX, Math.min(f.originX + f.contentWidth - f.width, f.contentX - moved));
            // Nothing more that way: the page below scrolls instead, as a browser chains it.
            if (to === f.contentX) {
                wheel.accepted = false;
                return;
            }
            reveal.stop();
            f.cancelFlick();
            f.contentX = to;
            wheel.accepted = true;
        }
    }

    Rectangle {
        objectName: "fadeStart"
        x: 0
        y: 0
        width: edges.horizontal ? edges.fadeSize : edges.width
        height: edges.horizontal ? edges.height : edges.fadeSize
        visible: edges.moreBefore
        opacity: Math.min(1, edges.before / edges.fadeSize)
        gradient: Gradient {
            orientation: edges.horizontal ? Gradient.Horizontal : Gradient.Vertical
            GradientStop { position: 0; color: edges.fadeColor }
            GradientStop { position: 1; color: Qt.alpha(edges.fadeColor, 0) }
        }
    }
    Rectangle {
        objectName: "fadeEnd"
        x: edges.horizontal ? edges.width - width : 0
        y: edges.horizontal ? 0 : edges.height - height
        width: edges.horizontal ? edges.fadeSize : edges.width
        height: edges.horizontal ? edges.height : edges.fadeSize
        visible: edges.moreAfter
        opacity: Math.min(1, edges.after / edges.fadeSize)
        gradient: Gradient {
            orientation: edges.horizontal ? Gradient.Horizontal : Gradient.Vertical
            GradientStop { position: 0; color: Qt.alpha(edges.fadeColor, 0) }
            GradientStop { position: 1; color: edges.fadeColor }
        }
    }

    component Chevron: IconButton {
        id: chevron
        size: 20
        padding: 4
        // Keyboard users reach the hidden controls by Tab, which scrolls them into view.
        focusPolicy: Qt.NoFocus
        background: Rectangle {
            radius: width / 2
            color: Theme.surfaceContainerHigh
            border.width: 1
            border.color: Theme.outlineVariant
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: Qt.alpha(chevron.tint, chevron.pressed ? 0.12 : chevron.hovered ? 0.08 : 0)
            }
        }
    }

    Chevron {
        objectName: "scrollStart"
        x: edges.horizontal ? 2 : (edges.width - width) / 2
        y: edges.horizontal ? (edges.height - height) / 2 : 2
        visible: edges.buttons && edges.moreBefore
        glyph: edges.horizontal ? Theme.iconChevronLeft : Theme.iconExpandLess
        hoverText: edges.horizontal ? "Rolar para a esquerda" : "Rolar para cima"
        onClicked: edges.page(-1)
    }
    Chevron {
        objectName: "scrollEnd"
        x: edges.horizontal ? edges.width - width - 2 : (edges.width - width) / 2
        y: edges.horizontal ? (edges.height - height) / 2 : edges.height - height - 2
        visible: edges.buttons && edges.moreAfter
        glyph: edges.horizontal ? Theme.iconChevronRight : Theme.iconExpandMore
        hoverText: edges.horizontal ? "Rolar para a direita" : "Rolar para baixo"
        onClicked: edges.page(1)
    }
}
