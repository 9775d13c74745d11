#include "ui/cards/payment_method_feed.h"

#include "charts/items/chart_items.h"
#include "common/money.h"
#include "common/number_text.h"
#include "sales/charts/pie_legends.h"
#include "sales/charts/sales_chart_data.h"
#include "sales/sales_controller.h"
#include "sales/sales_table.h"

#include <QStringList>

void PaymentMethodFeed::watch(SalesController& controller) {
    follow(controller, &SalesController::salesByPaymentMethodChanged);
}

CardFeed::Built PaymentMethodFeed::build(SalesController& controller, const charts::SalesChartData& data) {
    const auto& records = controller.salesByPaymentMethod();
    Built built;
    built.absent = !records;
    built.empty = records && records->isEmpty();
    // The legend is the builder's coloured copy of the records.
    const charts::PieResult result = data.getTotalByPaymentMethod({boxWidth(), boxHeight()}, records);
    if (auto* pie = qobject_cast<charts::PieChartItem*>(chart()))
        pie->setChart(result.chart);
    QStringList lines;
    for (const charts::LegendLine& line : charts::paymentMethodLegend(result, built.absent)) {
        built.legend.append(LegendModel::line(line.color, line.label, line.value));
        lines.append(line.label + QStringLiteral(": ") + line.value);
    }
    built.totalText = currencyText(result.total);
    built.shortTotalText = QStringLiteral("R$ ") + compactText(result.total);
    built.summary =
        summaryOf(built, lines, QStringLiteral("Total: ") + built.totalText + QStringLiteral(". "));
    return built;
}

SalesTable PaymentMethodFeed::table(SalesController& controller, Costs costs) const {
    const auto& records = controller.salesByPaymentMethod();
    if (!records)
        return {};
    return SalesTables::records(*records, costs);
}
