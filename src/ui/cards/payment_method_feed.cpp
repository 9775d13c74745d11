#include "ui/cards/payment_method_feed.h"

#include "sales/charts/pie_legends.h"
#include "sales/charts/sales_chart_data.h"
#include "sales/sales_controller.h"
#include "sales/sales_table.h"

void PaymentMethodFeed::watch(SalesController& controller) {
    follow(controller, &SalesController::salesByPaymentMethodChanged);
}

CardFeed::Built PaymentMethodFeed::build(SalesController& controller, const charts::SalesChartData& data) {
    const auto& records = controller.salesByPaymentMethod();
    // The legend is the builder's coloured copy of the records.
    const charts::PieResult result = data.getTotalByPaymentMethod({boxWidth(), boxHeight()}, records);
    return ringBuilt(records, result, legendOf(charts::paymentMethodLegend(result, !records)), true);
}

SalesTable PaymentMethodFeed::table(SalesController& controller, Costs costs) const {
    const auto& records = controller.salesByPaymentMethod();
    if (!records)
        return {};
    return SalesTables::records(*records, costs);
}
