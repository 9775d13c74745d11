import QtQuick
import Wexo.Ui

// The average ticket of each month of last year, or of the period's own year when that is older; the
// line under the title names the year shown.
DashboardCard {
    id: card
    objectName: "average_ticket"
    property SalesController controller
    readonly property bool loading: controller.loadingAverageTicket
    property Item busy: CardBusy {}

    exportSource: feed
    title: "Ticket Médio do Ano Passado"
    tooltip: "Exibe o ticket médio em cada mês do ano anterior ao atual."
    caption: controller.averageTicketYear > 0 ? "Ticket Médio de " + controller.averageTicketYear : ""
    flex: 3
    centerTitle: true
    // The year's line takes its room from the gap under the title, so the chart keeps its height.
    spacing: caption !== "" ? 4 : 15
    cardHeight: 150
    actions: loading ? [busy] : []

    Item {
        id: box
        AverageTicketFeed {
            id: feed
            controller: card.controller
            chart: line
            sizeClass: SizeClass.type
            darkTheme: Theme.dark
            boxWidth: box.width
            boxHeight: box.height
        }
        NoData {
            anchors.fill: parent
            visible: feed.empty
        }
        LineChartItem {
            id: line
            objectName: "chart"
            visible: !feed.empty
            anchors.fill: parent
            // The first and last month labels run into the card's free space on each side.
            sideMargin: 15
            Accessible.role: Accessible.Chart
            Accessible.name: card.title
            Accessible.description: feed.summary
        }
    }
}
