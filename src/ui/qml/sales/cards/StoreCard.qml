import QtQuick
import Wexo.Ui

// What each store sold: a ring with the total in its middle and the legend, side by side on phones
// and tablets, stacked elsewhere.
DashboardCard {
    id: card
    objectName: "sales_by_store"
    property SalesController controller
    readonly property bool loading: controller.loadingSalesByStore
    readonly property bool compact: SizeClass.isPhone || SizeClass.isTablet
    property Item busy: CardBusy {}

    exportSource: feed
    title: "Vendas por Loja"
    tooltip: "Quanto cada uma das lojas faturou."
    flex: 4
    spacing: 15
    cardHeight: 0.5 * SizeClass.width
    actions: loading ? [busy] : []

    Item {
        id: box
        // Pie and legend share the box 2 : 3 in a row, 1 : 1 in a column; the column's gap takes height.
        readonly property real gap: card.compact ? 0 : 15
        readonly property real pieShare: card.compact ? 2 / 5 : 1 / 2
        readonly property real pieWidth: card.compact ? width * pieShare : width
        readonly property real pieHeight: card.compact ? height : (height - gap) * pieShare
        StoreFeed {
            id: feed
            controller: card.controller
            chart: pie
            sizeClass: SizeClass.type
            darkTheme: Theme.dark
            boxWidth: box.width
            boxHeight: box.height
        }
        NoData {
            anchors.fill: parent
            visible: feed.empty
        }
        PieChartItem {
            id: pie
            objectName: "chart"
            visible: !feed.empty
            width: box.pieWidth
            height: box.pieHeight
            Accessible.role: Accessible.Chart
            Accessible.name: card.title
            Accessible.description: feed.summary
        }
        Skeleton {
            visible: !feed.empty
            active: feed.absent
            anchors.centerIn: pie
            TotalBox {
                holeRadius: pie.holeRadius
                lift: card.compact ? 5 : 25
                caption: "Total"
                amount: feed.totalText
                shortAmount: feed.shortTotalText
                style: card.compact ? Theme.text.titleSmall
                                    : SizeClass.isDesktop ? Theme.text.titleLarge : Theme.text.titleMedium
            }
        }
        Skeleton {
            visible: !feed.empty
            active: feed.absent
            x: card.compact ? box.pieWidth : 0
            y: card.compact ? 0 : box.pieHeight + box.gap
            width: box.width - x
            height: box.height - y
            LegendList {
                anchors.fill: parent
                // From the top, in a column; only the payment methods' legend is centred.
                centred: false
                lines: feed.legend
            }
        }
    }
}
