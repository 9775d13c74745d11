#include "ui/cards/store_feed.h"

#include "sales/charts/pie_legends.h"
#include "sales/charts/sales_chart_data.h"
#include "sales/sales_controller.h"
#include "sales/sales_table.h"

void StoreFeed::watch(SalesController& controller) {
    follow(controller, &SalesController::salesByStoreChanged);
}

CardFeed::Built StoreFeed::build(SalesController& controller, const charts::SalesChartData& data) {
    const auto& records = controller.salesByStore();
    const charts::PieResult result = data.salesByStore({boxWidth(), boxHeight()}, records, screen());
    return ringBuilt(records, result, legendOf(charts::storeLegend(result)), true);
}

SalesTable StoreFeed::table(SalesController& controller, Costs costs) const {
    const auto& values = controller.salesByStore();
    return values ? SalesTables::records(*values, costs) : SalesTable{};
}
