import QtQuick
import Wexo.Ui

// The products ranking in the variant picked in the title; turned a quarter on every class but the
// medium desktop, where it stands upright.
DashboardCard {
    id: card
    objectName: "sales_by_product"
    property SalesController controller
    readonly property bool loading: controller.loadingProducts
    readonly property bool upright: SizeClass.isDesktopMedium

    exportSource: feed
    title: feed.title
    tooltip: feed.tooltip
    titleOptions: feed.titleOptions
    // The offered variants are the first ones, so an option's index is its variant's position.
    onTitleOptionChanged: index => card.controller.alternarGraficoProdutosNow(index)
    flex: 1
    spacing: 0
    cardHeight: 400
    subheader: CardProgress {
        running: card.loading
        gap: 10
    }

    Item {
        id: box
        ProductsFeed {
            id: feed
            controller: card.controller
            chart: chartItem
            sizeClass: SizeClass.type
            darkTheme: Theme.dark
        }
        NoData {
            anchors.fill: parent
            visible: feed.empty
        }
        Item {
            id: chartArea
            visible: !feed.empty
            width: box.width
            height: Math.max(0, box.height - legend.height - 15)
            ProductsChartItem {
                id: chartItem
                objectName: "chart"
                anchors.centerIn: parent
                width: card.upright ? chartArea.width : chartArea.height
                height: card.upright ? chartArea.height : chartArea.width
                rotation: card.upright ? 0 : 90
                Accessible.role: Accessible.Chart
                Accessible.name: card.title
                Accessible.description: feed.summary
            }
        }
        // Wraps onto a second line on a card too narrow for the four entries.
        Flow {
            id: legend
            objectName: "productsLegend"
            visible: !feed.empty
            width: box.width
            y: box.height - height
            spacing: 15
            Accessible.role: Accessible.List
            Accessible.name: "Legenda"
            Repeater {
                model: feed.costs ? [{ color: Theme.chartSales, text: "Vendas" }, { color: Theme.chartCost, text: "Custo" },
                                       { color: Theme.chartProfit, text: "Lucro" }, { color: Theme.error, text: "Prejuízo" }]
                                    : [{ color: Theme.chartSales, text: "Vendas" }]
                Row {
                    id: entry
                    required property var modelData
                    spacing: 5
                    Accessible.role: Accessible.ListItem
                    Accessible.name: modelData.text
                    Circle {
                        color: entry.modelData.color
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Text {
                        objectName: "legendText"
                        text: entry.modelData.text
                        color: Theme.text.bodyMedium.color
                        font.pixelSize: Theme.text.bodyMedium.size
                        Accessible.ignored: true
                    }
                }
            }
        }
    }
}
