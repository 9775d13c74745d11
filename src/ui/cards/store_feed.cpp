#include "ui/cards/store_feed.h"

#include "charts/items/chart_items.h"
#include "common/money.h"
#include "common/number_text.h"
#include "sales/charts/pie_legends.h"
#include "sales/charts/sales_chart_data.h"
#include "sales/sales_controller.h"
#include "sales/sales_table.h"

#include <QStringList>

void StoreFeed::watch(SalesController& controller) {
    follow(controller, &SalesController::salesByStoreChanged);
}

CardFeed::Built StoreFeed::build(SalesController& controller, const charts::SalesChartData& data) {
    const auto& records = controller.salesByStore();
    Built built;
    built.absent = !records;
    built.empty = records && records->isEmpty();
    const charts::PieResult result = data.salesByStore({boxWidth(), boxHeight()}, records, screen());
    if (auto* pie = qobject_cast<charts::PieChartItem*>(chart()))
        pie->setChart(result.chart);
    QStringList lines;
    for (const charts::LegendLine& line : charts::storeLegend(result)) {
        built.legend.append(LegendModel::line(line.color, line.label, line.value));
        lines.append(line.label + QStringLiteral(": ") + line.value);
    }
    built.totalText = currencyText(result.total);
    built.shortTotalText = QStringLiteral("R$ ") + compactText(result.total);
    built.summary =
        summaryOf(built, lines, QStringLiteral("Total: ") + built.totalText + QStringLiteral(". "));
    return built;
}

SalesTable StoreFeed::table(SalesController& controller, Costs costs) const {
    const auto& values = controller.salesByStore();
    return values ? SalesTables::records(*values, costs) : SalesTable{};
}
