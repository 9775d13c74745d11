#include "ui/cards/monthly_variation_feed.h"

#include "charts/items/chart_items.h"
#include "common/money.h"
#include "common/tempo.h"
#include "sales/charts/sales_chart_data.h"
#include "sales/sales_controller.h"
#include "sales/sales_table.h"

#include <QStringList>

void MonthlyVariationFeed::watch(SalesController& controller) {
    follow(controller, &SalesController::monthlyVariationChanged);
}

CardFeed::Built MonthlyVariationFeed::build(SalesController& controller, const charts::SalesChartData& data) {
    const auto& totals = controller.monthlyVariation();
    Built built;
    built.absent = !totals;
    built.empty = totals && totals->isEmpty();
    if (auto* item = qobject_cast<charts::StackedChartsItem*>(chart())) {
        if (compact())
            item->setView(data.monthlyVariation2(totals));
        else
            item->setCharts(data.monthlyVariation({boxWidth(), boxHeight()}, totals, screen()));
    }
    if (built.absent) {
        built.summary = loadingSummary();
    } else if (built.empty) {
        built.summary = emptySummary();
    } else {
        QList<double> amounts;
        for (const auto& [month, total] : *totals)
            amounts.append(total);
        const QList<double> changes = charts::SalesChartData::variations(amounts);
        QStringList months;
        for (qsizetype i = 0; i < totals->size(); ++i) {
            const int month = totals->at(i).first;
            const QString name = month >= 0 && month < Tempo::months().size() ? Tempo::months().at(month)
                                                                              : QString::number(month + 1);
            months.append(name + QStringLiteral(": ") + currencyText(amounts.at(i)) +
                          QStringLiteral(", variação de ") + currencyText(changes.value(i), 2, false) + u'%');
        }
        built.summary = months.join(QStringLiteral("; ")) + u'.';
    }
    return built;
}

SalesTable MonthlyVariationFeed::table(SalesController& controller, Costs) const {
    const auto& values = controller.monthlyVariation();
    return values ? SalesTables::monthlyVariation(*values) : SalesTable{};
}
