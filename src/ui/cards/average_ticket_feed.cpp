#include "ui/cards/average_ticket_feed.h"

#include "charts/items/chart_items.h"
#include "common/money.h"
#include "common/tempo.h"
#include "sales/charts/sales_chart_data.h"
#include "sales/sales_controller.h"
#include "sales/sales_table.h"

#include <QStringList>

void AverageTicketFeed::watch(SalesController& controller) {
    follow(controller, &SalesController::averageTicketChanged);
}

CardFeed::Built AverageTicketFeed::build(SalesController& controller, const charts::SalesChartData& data) {
    const auto& values = controller.averageTicket();
    Built built;
    built.absent = !values;
    built.empty = values && values->isEmpty();
    if (auto* line = qobject_cast<charts::LineChartItem*>(chart()))
        line->setChart(data.monthlyMarkup(values));
    if (built.absent) {
        built.summary = loadingSummary();
    } else if (built.empty) {
        built.summary = emptySummary();
    } else {
        QStringList months;
        for (qsizetype i = 0; i < values->size() && i < Tempo::months().size(); ++i)
            months.append(Tempo::months().at(i) + QStringLiteral(": ") + currencyText(values->at(i)));
        built.summary = months.join(QStringLiteral("; ")) + u'.';
    }
    return built;
}

SalesTable AverageTicketFeed::table(SalesController& controller, Costs) const {
    const auto& values = controller.averageTicket();
    return values ? SalesTables::averageTicket(*values) : SalesTable{};
}
