/*
 * Registers the chart item types as version 1.0 of one QML module, so it has to run before QML
 * that imports that module is loaded.
 */
#include "charts/items/register_chart_items.h"

#include "charts/items/chart_items.h"

#include <QtQml/qqml.h>

namespace charts {

void registerChartItems(const char* uri) {
    qmlRegisterType<PieChartItem>(uri, 1, 0, "PieChartItem");
    qmlRegisterType<BarChartItem>(uri, 1, 0, "BarChartItem");
    qmlRegisterType<LineChartItem>(uri, 1, 0, "LineChartItem");
    qmlRegisterType<StackedChartsItem>(uri, 1, 0, "StackedChartsItem");
    qmlRegisterType<ProductsChartItem>(uri, 1, 0, "ProductsChartItem");
}

} // namespace charts
