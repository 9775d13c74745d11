#include "ui/cards/products_feed.h"

#include "charts/items/chart_items.h"
#include "common/money.h"
#include "sales/charts/sales_chart_data.h"
#include "sales/sales_controller.h"
#include "sales/sales_table.h"

#include <QStringList>

ProductsFeed::ProductsFeed(QObject* parent)
    : CardFeed(parent) {
    connect(this, &CardFeed::controllerChanged, this, &ProductsFeed::titlesChanged);
    connect(this, &CardFeed::costsChanged, this, &ProductsFeed::titlesChanged);
}

GraficoProdutos ProductsFeed::shown() const {
    const GraficoProdutos chosen = controller() ? controller()->graficoProdutos() : GraficoProdutos();
    return chosen.shownTo(costs());
}

QStringList ProductsFeed::titleOptions() const {
    QStringList titles;
    for (const GraficoProdutos& g : GraficoProdutos::offered(costs()))
        titles.append(g.titulo());
    return titles;
}

QString ProductsFeed::title() const {
    return shown().titulo();
}

QString ProductsFeed::tooltip() const {
    return shown().descricao();
}

void ProductsFeed::watch(SalesController& controller) {
    follow(controller, &SalesController::productsDataChanged);
    follow(controller, &SalesController::graficoProdutosChanged, this, &ProductsFeed::titlesChanged);
}

CardFeed::Built ProductsFeed::build(SalesController& controller, const charts::SalesChartData& data) {
    const auto& records = controller.productsData();
    Built built;
    built.absent = !records;
    built.empty = records && records->isEmpty();
    const bool withCosts = costs();
    if (auto* item = qobject_cast<charts::ProductsChartItem*>(chart()))
        item->setView(data.byProduct(records, screen(), withCosts));
    if (built.absent) {
        built.summary = loadingSummary();
    } else if (built.empty) {
        built.summary = emptySummary();
    } else {
        QStringList lines;
        for (const QVariantMap& r : *records) {
            const QVariant name = r.value(QStringLiteral("descricao"));
            QString line = (name.isNull() ? QStringLiteral("Nenhum(a)") : name.toString()) +
                           QStringLiteral(": vendas ") +
                           currencyText(r.value(QStringLiteral("vendas")).toDouble());
            if (withCosts)
                line +=
                    QStringLiteral(", custo ") + currencyText(r.value(QStringLiteral("custo")).toDouble()) +
                    QStringLiteral(", lucro ") + currencyText(r.value(QStringLiteral("lucro")).toDouble());
            lines.append(line);
        }
        built.summary = lines.join(QStringLiteral("; ")) + u'.';
    }
    return built;
}

SalesTable ProductsFeed::table(SalesController& controller, Costs costs) const {
    const auto& values = controller.productsData();
    return values ? SalesTables::products(*values, costs) : SalesTable{};
}
