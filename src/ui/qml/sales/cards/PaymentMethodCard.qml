import QtQuick
import Wexo.Ui

// The share of each payment method in the period's sales: a ring with the total in its middle, and
// the legend beside it.
DashboardCard {
    id: card
    objectName: "sales_by_payment_method"
    property SalesController controller
    readonly property bool loading: controller.loadingSalesByPaymentMethod
    readonly property var textStyle: SizeClass.isPhone ? Theme.text.titleSmall
                                                       : SizeClass.isDesktop ? Theme.text.titleLarge
                                                                             : Theme.text.titleMedium
    property Item busy: CardBusy {}

    exportSource: feed
    title: "Vendas por Forma de Pagamento"
    tooltip: "Exibe as formas de pagamento mais utilizadas e quanto foi vendido com cada uma."
    flex: 5
    spacing: 15
    cardHeight: 0.58 * SizeClass.width
    actions: loading ? [busy] : []

    Item {
        id: box
        PaymentMethodFeed {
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
        Item {
            id: leftHalf
            visible: !feed.empty
            width: box.width / 2
            height: box.height
            PieChartItem {
                id: pie
                objectName: "chart"
                // The ring's diameter: the height while it is a placeholder, 0.44 of the width after.
                width: Math.min(leftHalf.width, feed.absent ? box.height : 0.44 * box.width)
                height: leftHalf.height
                Accessible.role: Accessible.Chart
                Accessible.name: card.title
                Accessible.description: feed.summary
            }
            Skeleton {
                active: feed.absent
                anchors.centerIn: pie
                TotalBox {
                    holeRadius: pie.holeRadius
                    lift: 15
                    caption: "Vendas"
                    amount: feed.totalText
                    shortAmount: feed.shortTotalText
                    style: card.textStyle
                }
            }
        }
        Skeleton {
            visible: !feed.empty
            active: feed.absent
            x: box.width / 2
            width: box.width / 2
            height: box.height
            LegendList {
                anchors.fill: parent
                lines: feed.legend
            }
        }
    }
}
