#include "sales/charts/chart_skeletons.h"

#include "common/money.h"
#include "common/number_text.h"
#include "common/tempo.h"

#include <algorithm>
#include <cmath>

namespace charts {

namespace {

QColor rgb(QRgb c) {
    return QColor::fromRgba(c);
}
QColor placeholderColor(int i) {
    return rgb(palette::placeholder[static_cast<size_t>(i)]);
}

// random(n): a whole number from 0 to n - 1.
qint64 randomInt(std::mt19937_64& g, qint64 n) {
    return std::uniform_int_distribution<qint64>(0, n - 1)(g);
}
double fraction(std::mt19937_64& g) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(g);
}
// Written with two decimals and read back.
double twoDecimals(double x) {
    return fixedDecimalText(x, 2).toDouble();
}

struct FakeMonths {
    double base;
    QList<double> totals;
    QList<double> variations;
};

FakeMonths fakeMonths(std::mt19937_64& g) {
    FakeMonths f;
    f.base = fraction(g) * 120000 + 120000;
    for (int i = 0; i < 12; ++i)
        f.totals.append(twoDecimals(fraction(g) * 120000 + 120000));
    f.variations = ChartSkeletons::getVariations(f.base, f.totals);
    return f;
}

QColor placeholderBorder(const Theme& theme) {
    return theme.colorScheme.outlineVariant.isValid() ? theme.colorScheme.outlineVariant
                                                      : theme.colorScheme.onBackground;
}

TextStyle onSurface10(const Theme& theme) {
    return theme.textTheme.bodySmall.withColor(theme.colorScheme.onSurface).withSize(10);
}

LabelView emptyLabel(double) {
    return LabelView::none();
}

} // namespace

std::mt19937_64 ChartSkeletons::generator() {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device()};
    return std::mt19937_64(seed);
}

QList<double> ChartSkeletons::getVariations(double base, const QList<double>& totals) {
    QList<double> q;
    for (qsizetype i = 0; i < totals.size(); ++i) {
        const double prior = i == 0 ? base : totals[i - 1];
        q.append(twoDecimals((totals[i] - prior) / (prior / 100)));
    }
    return q;
}

PieResult ChartSkeletons::getTotalByPaymentMethod(const BoxConstraints& constraints) {
    auto g = generator();
    const double h = constraints.maxHeight;
    PieResult result;
    const QStringList names{QStringLiteral("Dinheiro"), QStringLiteral("Cartão"), QStringLiteral("Pix"),
                            QStringLiteral("Vale Refeição")};
    for (int i = 0; i < names.size(); ++i)
        result.legend.append(QVariantMap{{QStringLiteral("payment_method"), names[i]},
                                         {QStringLiteral("total"), randomInt(g, 200000) + 50000},
                                         {QStringLiteral("color"), placeholderColor(i)}});
    result.total = 0.0;
    for (const QVariantMap& r : std::as_const(result.legend))
        result.total += r.value(QStringLiteral("total")).toDouble();
    for (int i = 0; i < names.size(); ++i)
        result.chart.sections.push_back(
            {static_cast<double>(randomInt(g, 40000) + 25000), placeholderColor(i), 0.23 * h});
    result.chart.centerRadius = 0.27 * h;
    return result;
}

LineChart ChartSkeletons::markupLine(const Theme& theme, const QList<double>& values) {
    LineChart line;
    for (qsizetype i = 0; i < values.size(); ++i)
        line.spots.emplace_back(static_cast<double>(i), values[i]);
    line.color = rgb(palette::cost);
    line.width = 1;
    line.curved = false;
    line.dots.show = false;
    line.fillBelow = true;
    line.fillTop = rgb(palette::cost);
    line.fillBottom = theme.colorScheme.primary;
    line.spotLines = true;
    line.spotLineColor = rgb(palette::sales);
    line.spotLineWidth = 1;
    return line;
}

LineChart ChartSkeletons::monthlyMarkup(const Theme& theme, Screen::Type) {
    auto g = generator();
    QList<double> values;
    for (int i = 0; i < 12; ++i)
        values.append(twoDecimals(fraction(g) * 500 + 1000));
    LineChart chart = markupLine(theme, values);
    chart.minY = 0;
    chart.maxY = 1500;
    const TextStyle style = onSurface10(theme);
    chart.axes.bottom = {true, 22, std::nullopt, [style](double value) {
                             const double whole = std::round(value);
                             if (std::abs(value - whole) > 1e-9 || whole < 0 || whole > 11)
                                 return LabelView::none();
                             return LabelView::label(Tempo::months().at(static_cast<int>(whole)), style);
                         }};
    return chart;
}

PieResult ChartSkeletons::salesBySeller(const BoxConstraints& constraints, Screen::Type screen) {
    auto g = generator();
    const bool small = screen == Screen::phone || screen == Screen::tablet;
    const double radius = (small ? 0.17 : 0.37) * constraints.maxWidth;
    PieResult result;
    for (int i = 0; i < 5; ++i)
        result.legend.append(QVariantMap{{QStringLiteral("title"), QStringLiteral("Fulano")},
                                         {QStringLiteral("sells"), randomInt(g, 40000) + 25000},
                                         {QStringLiteral("total_value"), fraction(g) * 600},
                                         {QStringLiteral("color"), placeholderColor(i)}});
    for (int i = 0; i < 5; ++i)
        result.chart.sections.push_back(
            {static_cast<double>(randomInt(g, 40000) + 25000), placeholderColor(i), radius});
    result.chart.centerRadius = 0;
    return result;
}

PieResult ChartSkeletons::salesByStore(const BoxConstraints& constraints, Screen::Type screen) {
    auto g = generator();
    const bool small = screen == Screen::phone || screen == Screen::tablet;
    const double radius = (small ? 0.08 : 0.17) * constraints.maxWidth;
    PieResult result;
    for (int i = 0; i < 5; ++i) {
        const double sells = static_cast<double>(randomInt(g, 200000)) + 500.45;
        result.legend.append(QVariantMap{{QStringLiteral("title"), QStringLiteral("Loja %1").arg(i + 1)},
                                         {QStringLiteral("sells"), sells},
                                         {QStringLiteral("color"), placeholderColor(i)}});
        result.chart.sections.push_back({sells, placeholderColor(i), radius});
    }
    result.chart.centerRadius = (small ? 0.10 : 0.20) * constraints.maxWidth;
    result.total = 5000.0;
    return result;
}

ChartSkeletons::LineReserves ChartSkeletons::desktopLineReserves(double width) {
    LineReserves r{};
    r.b = 0.022 * width;
    r.cw = (width - 60 - r.b) / 13;
    // 627 / (W - 750) corrects the line's reserves on wide cards; towards 750 it would grow without
    // bound and turn negative below, so it stops growing at 10 (reached at W = 812.7).
    r.a = 627 / std::max(width - 750, 62.7);
    r.right = std::max(0.0, 45 + r.cw / 2 + r.b - r.a);
    r.left = std::max(0.0, 1.5 * r.cw + r.b - r.a);
    return r;
}

BarLinePair ChartSkeletons::monthlyVariation(const Theme& theme, const BoxConstraints& constraints) {
    auto g = generator();
    const LineReserves res = desktopLineReserves(constraints.maxWidth);
    const double cw = std::max(0.0, res.cw);
    const FakeMonths f = fakeMonths(g);
    const QColor border = placeholderBorder(theme);
    const TextStyle style = onSurface10(theme);

    BarLinePair pair;
    BarChart& bars = pair.bars;
    for (int x = 0; x < 12; ++x)
        bars.groups.push_back(
            {static_cast<double>(x), {BarRod{0, f.totals[x], 35, theme.colorScheme.primary, 0}}, 0});
    bars.alignment = BarChart::Alignment::start;
    bars.groupsSpace = cw;
    bars.maxY = 300000;
    bars.axes.left = {true, cw, std::nullopt, [cw, border, style](double value) {
                          if (value == 0)
                              return monthcharts::zeroColumn(cw, border, style, style);
                          return LabelView::label(currencyText(value), style);
                      }};
    bars.axes.right = {true, 45, std::nullopt, emptyLabel};
    bars.axes.bottom = {true, 48, 1.0, [f, cw, border, style](double value) {
                            const int x = static_cast<int>(value);
                            if (x < 0 || x > 11)
                                return LabelView::none();
                            return LabelView::column(
                                {monthcharts::cell(Tempo::months().at(x), cw, border, style),
                                 monthcharts::cell(decimalText(f.totals[x]), cw, border, style),
                                 monthcharts::cell(decimalText(f.variations[x]), cw, border, style)});
                        }};

    pair.line = monthcharts::variationLine(theme, f.variations, 3, 2);
    pair.line.minY = -150;
    pair.line.maxY = 150;
    pair.line.tooltipItems = nullptr;
    pair.line.axes.right = {true, res.right, std::nullopt, [style, res](double value) {
                                LabelView box = LabelView::box(
                                    LabelView::label(decimalText(value) + u'%', style), res.right, -1);
                                box.childAlignment = Qt::AlignRight | Qt::AlignVCenter;
                                return box;
                            }};
    pair.line.axes.left = {true, res.left, std::nullopt, emptyLabel};
    pair.line.axes.bottom = {true, 48, std::nullopt, emptyLabel};
    return pair;
}

StackedChartsView ChartSkeletons::monthlyVariation2(const Theme& theme, Screen::Type screen) {
    auto g = generator();
    const double cw = 1000.0 / 12;
    const FakeMonths f = fakeMonths(g);
    const QColor border = placeholderBorder(theme);
    const TextStyle style = onSurface10(theme);

    StackedChartsView view;
    for (int x = 0; x < 12; ++x)
        view.bars.groups.push_back(
            {static_cast<double>(x), {BarRod{0, 30000.0 * (x + 1), 35, theme.colorScheme.primary, 0}}, 0});
    view.bars.alignment = BarChart::Alignment::spaceAround;
    view.bars.groupsSpace = cw;
    view.bars.minY = 0;
    view.bars.maxY = 100000;
    view.bars.touchEnabled = false;
    view.bars.axes.bottom = {
        true, 48, 1.0, [f, cw, border, style](double value) {
            const int x = static_cast<int>(value);
            if (x < 0 || x > 11)
                return LabelView::none();
            return LabelView::column(
                {monthcharts::cell(Tempo::months().at(x), cw, border, style),
                 monthcharts::cell(currencyText(100000), cw, border, style),
                 monthcharts::cell(fixedDecimalText(f.variations[x], 2) + QStringLiteral(" %"), cw, border,
                                   style)});
        }};
    const bool phone = screen == Screen::phone;
    view.line = monthcharts::variationLine(theme, f.variations, phone ? 5 : 3, phone ? 5 : 2);
    view.line.minY = -40;
    view.line.maxY = 100;
    view.line.touchEnabled = true;
    view.line.tooltipItems = [](const std::vector<int>&) {
        return std::vector<std::optional<TooltipItem>>{};
    };
    view.line.axes.bottom = {true, 48, std::nullopt, emptyLabel};
    return view;
}

} // namespace charts
