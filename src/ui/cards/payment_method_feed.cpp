#include "ui/cards/payment_method_feed.h"

#include "charts/items/chart_items.h"
#include "common/money.h"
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
    for (const QVariantMap& record : result.legend) {
        const QString label = record.value(QStringLiteral("payment_method")).toString();
        const QString value = currencyText(built.absent ? 10000.0 : record.value(QStringLiteral("total")).toDouble());
        built.legend.append(legendLine(record.value(QStringLiteral("color")), label, value));
        lines.append(label + QStringLiteral(": ") + value);
    }
    built.totalText = currencyText(result.total);
    built.summary = summaryOf(built, lines, QStringLiteral("Total: ") + built.totalText + QStringLiteral(". "));
    return built;
}

SalesTable PaymentMethodFeed::table(SalesController& controller, Costs costs) const {
    const auto& records = controller.salesByPaymentMethod();
    if (!records)
        return {};
    return SalesTables::records(*records, costs);
}
