import QtQuick
import Wexo.Ui

// The best sellers of the period: a pie and the legend, stacked on desktops, side by side elsewhere.
DashboardCard {
    id: card
    objectName: "sales_by_seller"
    property SalesController controller
    readonly property bool loading: controller.loadingSalesBySeller
    readonly property bool compact: SizeClass.isPhone || SizeClass.isTablet
    property Item busy: CardBusy {}

    exportSource: feed
    title: "Vendas por Vendedor"
    tooltip: "Quantidade de vendas de total em vendas realizadas pelos melhores vendedores."
    flex: 4
    spacing: 15
    cardHeight: 0.5 * SizeClass.width
    actions: loading ? [busy] : []

    Item {
        id: box
        readonly property real side: (card.compact ? 0.4 : 0.7) * width
        SellerFeed {
            id: feed
            controller: card.controller
            chart: pie
            sizeClass: SizeClass.type
            darkTheme: Theme.dark
            detailedDescription: Settings.exibirDescricaoDetalhada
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
            // Centred on its square box, which the pie's outer ring may pass a little: the ring is
            // sized by the card's width, the box by the layout.
            readonly property real boxX: card.compact ? box.width - box.side : (box.width - box.side) / 2
            readonly property real boxY: card.compact ? (box.height - box.side) / 2 : 0
            readonly property real side: Math.max(box.side, (card.compact ? 0.34 : 0.74) * box.width + 2)
            x: boxX + (box.side - side) / 2
            y: boxY + (box.side - side) / 2
            width: side
            height: side
            Accessible.role: Accessible.Chart
            Accessible.name: card.title
            Accessible.description: feed.summary
        }
        Skeleton {
            visible: !feed.empty
            active: feed.absent
            x: 0
            y: card.compact ? 0 : box.side + 10
            width: card.compact ? box.width - box.side : box.width
            height: card.compact ? box.height : Math.max(0, box.height - y)
            LegendList {
                anchors.fill: parent
                // From the top, in a column; only the payment methods' legend is centred.
                centred: false
                lines: feed.legend
            }
        }
    }
}
