import QtQuick

// Shares its width (or its height, when vertical) between its visible children by their `flex`,
// with a gap between neighbours; each child takes the whole other side. A FlexLine has a flex too,
// so lines nest.
Item {
    id: line
    property bool vertical: false
    property real gap: 10
    property int flex: 1

    function relayout() {
        const shown = [];
        let total = 0;
        for (let i = 0; i < children.length; ++i) {
            const child = children[i];
            if (!child.visible)
                continue;
            shown.push(child);
            total += child.flex !== undefined ? child.flex : 1;
        }
        const length = (vertical ? height : width) - gap * Math.max(0, shown.length - 1);
        let at = 0;
        for (const child of shown) {
            const share = total > 0 ? Math.max(0, length) * (child.flex !== undefined ? child.flex : 1) / total : 0;
            if (vertical) {
                child.x = 0;
                child.y = at;
                child.width = width;
                child.height = share;
            } else {
                child.x = at;
                child.y = 0;
                child.width = share;
                child.height = height;
            }
            at += share + gap;
        }
    }
    onWidthChanged: relayout()
    onHeightChanged: relayout()
    onChildrenChanged: relayout()
    onVerticalChanged: relayout()
    // Children count only when shown, and a line built hidden sees them all hidden.
    onVisibleChanged: relayout()
    Component.onCompleted: relayout()
}
