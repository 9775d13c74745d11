#pragma once

#include "sales/charts/sales_chart_data.h"

#include <QColor>
#include <QString>
#include <vector>

namespace charts {

// One line of a pie card's legend: the slice's colour, its full name and its amount. The card on
// screen and the PDF report write the same lines.
struct LegendLine {
    QColor color;
    QString label;
    QString value;
};

std::vector<LegendLine> storeLegend(const PieResult& result);
std::vector<LegendLine> sellerLegend(const PieResult& result);
// `absent`: the placeholder's legend, whose amounts are made up.
std::vector<LegendLine> paymentMethodLegend(const PieResult& result, bool absent);

} // namespace charts
