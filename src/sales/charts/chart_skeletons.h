#pragma once

#include "sales/charts/sales_chart_data.h"

#include <random>

namespace charts {

// Placeholder charts drawn under the shimmer while the data loads, from fake values that change on
// every build.
class ChartSkeletons {
public:
    static PieResult getTotalByPaymentMethod(const BoxConstraints& constraints);
    static LineChart monthlyMarkup(const Theme& theme, Screen::Type screen);
    static PieResult salesBySeller(const BoxConstraints& constraints, Screen::Type screen);
    static PieResult salesByStore(const BoxConstraints& constraints, Screen::Type screen);
    static BarLinePair monthlyVariation(const Theme& theme, const BoxConstraints& constraints);
    static StackedChartsView monthlyVariation2(const Theme& theme, Screen::Type screen);

    // Q[i] against the month before (base before the first), rounded to two decimals.
    static QList<double> getVariations(double base, const QList<double>& totals);

    // The line, its fill and spot lines, shared by the average-ticket chart and its placeholder.
    static LineChart markupLine(const Theme& theme, const QList<double>& values);

    // Reserves of the desktop placeholder's line chart for a content width; never negative.
    struct LineReserves {
        double cw, b, a, left, right;
    };
    static LineReserves desktopLineReserves(double width);

private:
    static std::mt19937_64 generator();
};

} // namespace charts
