#include "ui/cards/seller_feed.h"

#include "sales/charts/pie_legends.h"
#include "sales/charts/sales_chart_data.h"
#include "sales/sales_controller.h"
#include "sales/sales_table.h"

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
    const charts::PieResult result =
        data.salesBySeller({boxWidth(), boxHeight()}, records, screen(), mDetailed, costs());
    // A seller's name is told with the store, and the value's hover text is the builder's.
    QList<LegendModel::Line> legend = legendOf(charts::sellerLegend(result));
    for (qsizetype i = 0; i < legend.size() && i < result.legend.size(); ++i) {
        const QVariantMap& record = result.legend.at(i);
        legend[i].labelTooltip =
            legend[i].label + QStringLiteral(" - Loja ") + record.value(QStringLiteral("loja")).toString();
        const QString told = record.value(QStringLiteral("data_tooltip")).toString();
        if (!told.isEmpty())
            legend[i].valueTooltip = told;
    }
    return ringBuilt(records, result, std::move(legend), false);
}

SalesTable SellerFeed::table(SalesController& controller, Costs costs) const {
    const auto& values = controller.salesBySeller();
    return values ? SalesTables::records(*values, costs) : SalesTable{};
}
