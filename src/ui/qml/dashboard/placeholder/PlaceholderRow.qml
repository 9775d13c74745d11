pragma ComponentBehavior: Bound
import QtQuick

// Placeholder cards side by side, sharing the row's width by `flexes`, 10 apart; the last share may
// hold a column of several cards.
Item {
    id: row
    property var flexes: [1]
    property int stackedInLast: 1
    readonly property real gap: 10
    readonly property real total: flexes.reduce((sum, f) => sum + f, 0)
    readonly property real free: width - gap * (flexes.length - 1)

    Repeater {
        model: row.flexes.length
        Column {
            id: share
            required property int index
            readonly property int cards: index === row.flexes.length - 1 ? row.stackedInLast : 1
            x: row.flexes.slice(0, index).reduce((sum, f) => sum + f * row.free / row.total + row.gap, 0)
            width: row.flexes[index] * row.free / row.total
            height: row.height
            spacing: row.gap
            Repeater {
                model: share.cards
                PlaceholderCard {
                    width: share.width
                    height: (share.height - row.gap * (share.cards - 1)) / share.cards
                }
            }
        }
    }
}
