#include "ui/cards/products_feed.h"

#include "charts/items/chart_items.h"
#include "common/money.h"
#include "sales/charts/sales_chart_data.h"
#include "sales/sales_controller.h"
#include "sales/sales_table.h"

#include <QStringList>

void ProductsFeed::setFullAccess(bool on) {
    if (mFullAccess == on)
        return;
    mFullAccess = on;
    Q_EMIT fullAccessChanged();
    layoutChanged();
}

void ProductsFeed::watch(SalesController& controller) {
    follow(controller, &SalesController::productsDataChanged);
}

CardFeed::Built ProductsFeed::build(SalesController& controller, const charts::SalesChartData& data) {
    const auto& records = controller.productsData();
    Built built;
    built.absent = !records;
    built.empty = records && records->isEmpty();
    if (auto* item = qobject_cast<charts::ProductsChartItem*>(chart()))
        item->setView(data.byProduct(records, screen(), mFullAccess));
    if (built.absent) {
        built.summary = loadingSummary();
    } else if (built.empty) {
        built.summary = emptySummary();
    } else {
        QStringList lines;
        for (const QVariantMap& r : *records) {
            const QVariant name = r.value(QStringLiteral("descricao"));
            QString line = (name.isNull() ? QStringLiteral("Nenhum(a)") : name.toString()) +
                           QStringLiteral(": vendas ") + currencyText(r.value(QStringLiteral("vendas")).toDouble());
            if (mFullAccess)
                line += QStringLiteral(", custo ") + currencyText(r.value(QStringLiteral("custo")).toDouble()) +
                        QStringLiteral(", lucro ") + currencyText(r.value(QStringLiteral("lucro")).toDouble());
            lines.append(line);
        }
        built.summary = lines.join(QStringLiteral("; ")) + u'.';
    }
    return built;
}

SalesTable ProductsFeed::table(SalesController& controller) const {
    const auto& values = controller.productsData();
    return values ? SalesTables::products(*values) : SalesTable{};
}
