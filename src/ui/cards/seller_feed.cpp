#include "ui/cards/seller_feed.h"

#include "charts/items/chart_items.h"
#include "common/money.h"
#include "sales/charts/pie_legends.h"
#include "sales/charts/sales_chart_data.h"
#include "sales/sales_controller.h"
#include "sales/sales_table.h"

#include <QStringList>

void SellerFeed::setDetailedDescription(bool on) {
    if (mDetailed == on)
        return;
    mDetailed = on;
    Q_EMIT detailedDescriptionChanged();
    layoutChanged();
}

void SellerFeed::watch(SalesController& controller) {
    follow(controller, &SalesController::salesBySellerChanged);
}

CardFeed::Built SellerFeed::build(SalesController& controller, const charts::SalesChartData& data) {
    const auto& records = controller.salesBySeller();
    Built built;
    built.absent = !records;
    built.empty = records && records->isEmpty();
    const charts::PieResult result =
        data.salesBySeller({boxWidth(), boxHeight()}, records, screen(), mDetailed, costs());
    if (auto* pie = qobject_cast<charts::PieChartItem*>(chart()))
        pie->setChart(result.chart);
    QStringList lines;
    const std::vector<charts::LegendLine> legend = charts::sellerLegend(result);
    for (qsizetype i = 0; i < result.legend.size(); ++i) {
        const QVariantMap& record = result.legend.at(i);
        const charts::LegendLine& line = legend[static_cast<size_t>(i)];
        built.legend.append(LegendModel::line(line.color, line.label, line.value,
                                              line.label + QStringLiteral(" - Loja ") +
                                                  record.value(QStringLiteral("loja")).toString(),
                                              record.value(QStringLiteral("data_tooltip")).toString()));
        lines.append(line.label + QStringLiteral(": ") + line.value);
    }
    built.summary = summaryOf(built, lines);
    return built;
}

SalesTable SellerFeed::table(SalesController& controller, Costs costs) const {
    const auto& values = controller.salesBySeller();
    return values ? SalesTables::records(*values, costs) : SalesTable{};
}
