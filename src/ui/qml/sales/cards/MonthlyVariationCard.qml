import QtQuick
import Wexo.Ui

// The total of each month and its change against the month before, for the year picked beside the
// title ("Últimos": the last twelve months).
DashboardCard {
    id: card
    objectName: "monthly_variation"
    property SalesController controller
    readonly property bool loading: controller.loadingMonthlyVariation
    readonly property bool compact: SizeClass.isPhone || SizeClass.isTablet
    property Item busy: CardBusy {}
    property Item yearSelector: ComboBox {
        id: years
        objectName: "yearSelector"
        readonly property var options: card.controller.monthlyVariationOptions
        readonly property var style: card.compact ? Theme.text.titleSmall : Theme.text.titleMedium
        model: options
        textRole: "text"
        valueRole: "value"
        currentIndex: options.findIndex(o => o.value === card.controller.monthlyVariationYear)
        implicitHeight: card.compact ? 30 : 40
        textStyle: years.style
        background: FocusRing {
            shown: years.visualFocus
        }
        // A window left open over New Year offers the new year as the list opens.
        Connections {
            target: years.popup
            function onAboutToShow() { card.controller.followCalendar(); }
        }
        onActivated: index => {
            const year = index >= 0 ? options[index].value : 0;
            if (year !== card.controller.monthlyVariationYear)
                card.controller.getMonthlyVariationNow(year);
            currentIndex = Qt.binding(() => options.findIndex(o => o.value === card.controller.monthlyVariationYear));
        }
        Accessible.name: displayText
        Accessible.description: hint
        readonly property string hint: "Selecionar o período de variação mensal desejado."
        HoverToolTip {
            shown: yearPress.pressed || yearHover.hovered
            delay: yearPress.pressed ? 0 : 800
            text: years.hint
        }
        TapHandler { id: yearPress; acceptedButtons: Qt.NoButton }
        HoverHandler { id: yearHover }
    }

    exportSource: feed
    title: "Vendas - Variação Mensal"
    tooltip: "Total em vendas feito no mês e a variação do total vendido em relação ao mês anterior."
    flex: 3
    spacing: 15
    cardHeight: 400
    actions: !compact && loading ? [busy, yearSelector] : [yearSelector]
    subheader: CardProgress {
        running: card.compact && card.loading
    }

    Item {
        id: box
        MonthlyVariationFeed {
            id: feed
            controller: card.controller
            chart: chartItem
            sizeClass: SizeClass.type
            darkTheme: Theme.dark
            boxWidth: box.width
            boxHeight: box.height
        }
        NoData {
            anchors.fill: parent
            visible: feed.empty
        }
        StackedChartsItem {
            id: chartItem
            objectName: "chart"
            visible: !feed.empty
            anchors.fill: parent
            Accessible.role: Accessible.Chart
            Accessible.name: card.title
            Accessible.description: feed.summary
        }
    }
}
