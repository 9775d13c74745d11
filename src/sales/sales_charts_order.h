#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The chart keys of the sales page, in the order it shows them until the user changes it. They are the
// choices of the chart-order entry of the settings table, put there when this library is loaded.
QStringList defaultSalesChartsOrder();
// Known chart keys only, each once, in the given order; those missing follow in the default order.
QStringList mendedSalesChartsOrder(const QStringList& keys);

// The six sales charts, named by their keys, with the titles of the order editor.
class SalesChartsOrder {
public:
    enum Value {
        sales_by_product,
        monthly_variation,
        sales_by_store,
        sales_by_seller,
        average_ticket,
        sales_by_payment_method,
    };
    static constexpr int count = 6;

    constexpr SalesChartsOrder(Value value = sales_by_product)
        : mValue(value) {}
    // The value named `key`; sales_by_product for a key that names no chart.
    static SalesChartsOrder byName(const QString& key);
    static QList<SalesChartsOrder> values();

    Value value() const { return mValue; }
    int position() const { return static_cast<int>(mValue); }
    QString name() const;
    QString titulo() const;
    // "SalesChartsOrder.sales_by_store"
    QString toString() const;

    friend bool operator==(SalesChartsOrder a, SalesChartsOrder b) { return a.mValue == b.mValue; }

private:
    Value mValue;
};
