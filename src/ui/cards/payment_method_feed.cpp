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
    auto& records = controller.salesByPaymentMethod();
    Built built;
    built.absent = !records;
    built.empty = records && records->isEmpty();
    // The builder colours the controller's own records, which the legend then reads.
    const charts::PieResult result =
        data.getTotalByPaymentMethod({boxWidth(), boxHeight()}, records ? &*records : nullptr);
    if (auto* pie = qobject_cast<charts::PieChartItem*>(chart()))
        pie->setChart(result.chart);
    QStringList lines;
    for (const charts::LegendLine& line : charts::paymentMethodLegend(result, built.absent)) {
        built.legend.append(legendLine(line.color, line.label, line.value));
        lines.append(line.label + QStringLiteral(": ") + line.value);
    }
    built.totalText = currencyText(result.total);
    built.shortTotalText = QStringLiteral("R$ ") + compactText(result.total);
    built.summary = summaryOf(built, lines, QStringLiteral("Total: ") + built.totalText + QStringLiteral(". "));
    return built;
}

// The colours are the builder's, written into the controller's records; the table holds what the
// server sent.
SalesTable PaymentMethodFeed::table(SalesController& controller, Costs costs) const {
    const auto& records = controller.salesByPaymentMethod();
    if (!records)
        return {};
    SalesRecords sent = *records;
    for (QVariantMap& record : sent)
        record.remove(QStringLiteral("color"));
    return SalesTables::records(sent, costs);
}
