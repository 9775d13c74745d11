#pragma once

#include "charts/chart_description.h"
#include "charts/chart_palette.h"
#include "common/screen.h"
#include "sales/sales_records.h"
#include "theme/temas.h"

#include <QList>
#include <QPair>
#include <QVariantMap>
#include <array>
#include <optional>

namespace charts {

using ::MonthlyTotals;
using ::SalesRecords;

// The largest width and height a card's content may take.
struct BoxConstraints {
    double maxWidth = 0;
    double maxHeight = 0;
};

struct PieResult {
    PieChart chart;
    SalesRecords legend;
    double total = 0;
};

// Builders of the sales charts for one redraw of the page. Pure: the result depends only on the
// arguments and the theme; rights and preferences come in as plain values read by the caller.
class SalesChartData {
public:
    // `screen` is the size class of the page the charts are drawn in.
    SalesChartData(const Theme& theme, Screen::Type screen);

    // The legend is the records, each with its slice's "color" (and "total" = 0 where it is missing);
    // the records themselves stay as they are. Absent records give the placeholder.
    PieResult getTotalByPaymentMethod(const BoxConstraints& constraints,
                                      const std::optional<SalesRecords>& given) const;
    LineChart monthlyMarkup(const std::optional<QList<double>>& values) const;
    // `costs`: the costs right; without it the detailed hover text stops before cost and profit.
    PieResult salesBySeller(const BoxConstraints& constraints, const std::optional<SalesRecords>& records,
                            Screen::Type screen, bool detailedDescription, bool costs) const;
    PieResult salesByStore(const BoxConstraints& constraints, const std::optional<SalesRecords>& records,
                           Screen::Type screen) const;
    BarLinePair monthlyVariation(const BoxConstraints& constraints,
                                 const std::optional<MonthlyTotals>& totals, Screen::Type screen) const;
    StackedChartsView monthlyVariation2(const std::optional<MonthlyTotals>& totals) const;
    ProductsView byProduct(const std::optional<SalesRecords>& records, Screen::Type screen,
                           bool fullAccess) const;

    TextStyle toolTipStyle(bool loss) const;

    static QString formatCurrencyValue(double value);
    // The top of a value axis: x rounded up to a step that grows with x.
    static double axisCeiling(double value);
    // Change of each month against the one before, in percent; 0 for the first month and after a
    // month without sales.
    static QList<double> variations(const QList<double>& totals);
    static const SalesRecords& sampleProducts();

    const Theme& theme() const { return mTheme; }
    const TextStyle& bodyStyle() const { return mBodyStyle; }

private:
    const Theme& mTheme;
    Screen::Type mScreen;
    TextStyle mBodyStyle;
};

// Shared by the real month charts and their placeholders.
namespace monthcharts {
LineChart variationLine(const Theme& theme, const QList<double>& variations, double dotRadius,
                        double dotStrokeWidth);
TooltipSettings darkTooltip(bool keepInside);
TextStyle cellText(const Theme& theme);
LabelView cell(const QString& text, double width, const QColor& border, const TextStyle& style,
               bool fade = false);
// The column under a zero value axis: "R$" beside the table's second and third rows.
LabelView zeroColumn(double cw, const QColor& border, const TextStyle& cellStyle, const TextStyle& textStyle);
} // namespace monthcharts

} // namespace charts
