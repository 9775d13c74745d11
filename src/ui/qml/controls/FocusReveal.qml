import QtQuick

// Keeps the control that has keyboard focus whole inside a Flickable: when focus lands on an item in
// its content, the view glides just enough to show it, `margin` clear of the edge. Put it anywhere in
// the window; it draws nothing.
Item {
    id: reveal
    property Flickable flickable
    property real margin: 8
    readonly property Item focused: Window.activeFocusItem
    readonly property bool canScrollX: !!flickable && flickable.flickableDirection !== Flickable.VerticalFlick
                                       && flickable.contentWidth > flickable.width
    readonly property bool canScrollY: !!flickable && flickable.flickableDirection !== Flickable.HorizontalFlick
                                       && flickable.contentHeight > flickable.height

    width: 0
    height: 0
    visible: false
    onFocusedChanged: reveal.show(reveal.focused)

    // The nearest in-bounds position whose span [from, to] of content lies within the view.
    function _within(at: real, from: real, to: real, size: real, origin: real, extent: real): real {
        let target = at;
        if (to + reveal.margin > target + size)
            target = to + reveal.margin - size;
        if (from - reveal.margin < target)
            target = from - reveal.margin;
        return Math.max(origin, Math.min(origin + Math.max(0, extent - size), target));
    }

    function show(item: Item) {
        const f = reveal.flickable;
        if (!f || !item || (!reveal.canScrollX && !reveal.canScrollY))
            return;
        let inside = item.parent;
        while (inside && inside !== f.contentItem)
            inside = inside.parent;
        if (!inside)
            return;
        const r = item.mapToItem(f.contentItem, 0, 0, item.width, item.height);
        // Where a glide is under way, its end is where the view stands.
        if (reveal.canScrollX)
            reveal.glideX(reveal._within(xGlide.running ? xGlide.to : f.contentX, r.x, r.x + r.width,
                                         f.width, f.originX, f.contentWidth));
        if (reveal.canScrollY)
            reveal.glideY(reveal._within(yGlide.running ? yGlide.to : f.contentY, r.y, r.y + r.height,
                                         f.height, f.originY, f.contentHeight));
    }

    // Animated moves of the view, clamped to its bounds; used by the edge buttons too.
    function glideX(to: real) {
        const f = reveal.flickable;
        to = Math.max(f.originX, Math.min(f.originX + Math.max(0, f.contentWidth - f.width), to));
        if (to === (xGlide.running ? xGlide.to : f.contentX))
            return;
        f.cancelFlick();
        xGlide.stop();
        xGlide.to = to;
        xGlide.start();
    }
    function glideY(to: real) {
        const f = reveal.flickable;
        to = Math.max(f.originY, Math.min(f.originY + Math.max(0, f.contentHeight - f.height), to));
        if (to === (yGlide.running ? yGlide.to : f.contentY))
            return;
        f.cancelFlick();
        yGlide.stop();
        yGlide.to = to;
        yGlide.start();
    }

    // By `delta` from where the view stands or is gliding to.
    function glideByX(delta: real) {
        reveal.glideX((xGlide.running ? xGlide.to : reveal.flickable.contentX) + delta);
    }
    function glideByY(delta: real) {
        reveal.glideY((yGlide.running ? yGlide.to : reveal.flickable.contentY) + delta);
    }
    function stop() {
        xGlide.stop();
        yGlide.stop();
    }

    NumberAnimation {
        id: xGlide
        target: reveal.flickable
        property: "contentX"
        duration: 180
        easing.type: Easing.OutCubic
    }
    NumberAnimation {
        id: yGlide
        target: reveal.flickable
        property: "contentY"
        duration: 180
        easing.type: Easing.OutCubic
    }
}
