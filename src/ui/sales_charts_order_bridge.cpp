#include "ui/sales_charts_order_bridge.h"

#include "sales/sales_charts_order.h"

QString SalesChartsOrderBridge::byName(const QString& key) {
    return SalesChartsOrder::byName(key).titulo();
}

QStringList SalesChartsOrderBridge::moved(const QStringList& keys, int from, int to) {
    if (from < 0 || from >= keys.size() || to < 0 || to > keys.size())
        return keys;
    QStringList result = keys;
    const QString key = result.takeAt(from);
    // Taking the entry out shifts every gap after it up by one.
    result.insert(from < to ? to - 1 : to, key);
    return result;
}
