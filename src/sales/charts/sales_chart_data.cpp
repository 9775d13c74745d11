#include "sales/charts/sales_chart_data.h"

#include "charts/render/label_painter.h"
#include "common/money.h"
#include "common/number_text.h"
#include "common/tempo.h"
#include "sales/charts/chart_skeletons.h"

#include <algorithm>
#include <cmath>

namespace charts {

namespace {

QColor rgb(QRgb c) {
    return QColor::fromRgba(c);
}

QColor paletteColor(int index) {
    return rgb(palette::chart[static_cast<size_t>(index)]);
}

// A ratio whose divisor is 0 reads as 0, as the month variation does after a month without sales:
// a text with "nan" or "inf" in it helps nobody.
double ratio(double num, double den) {
    return den == 0 ? 0.0 : num / den;
}

QColor outlineOf(const ColorScheme& s) {
    return s.outline.isValid() ? s.outline : s.onBackground;
}

} // namespace

namespace monthcharts {

LineChart variationLine(const Theme& theme, const QList<double>& variations, double dotRadius,
                        double dotStrokeWidth) {
    LineChart line;
    for (qsizetype i = 0; i < variations.size(); ++i)
        line.spots.emplace_back(static_cast<double>(i), variations[i]);
    line.curved = true;
    line.color = rgb(palette::cost);
    line.width = 1;
    line.roundCap = true;
    line.dots = {true, dotRadius, theme.colorScheme.onPrimary, rgb(palette::sales), dotStrokeWidth};
    line.touchEnabled = true;
    line.touchThreshold = 10;
    line.tooltip = darkTooltip(true);
    return line;
}

TooltipSettings darkTooltip(bool keepInside) {
    TooltipSettings t;
    t.background = rgb(palette::sales);
    t.radius = 4;
    t.padding = QMarginsF(16, 8, 16, 8);
    t.margin = 16;
    t.maxContentWidth = 120;
    t.fitInsideHorizontally = keepInside;
    t.fitInsideVertically = keepInside;
    return t;
}

TextStyle cellText(const Theme& theme) {
    return theme.textTheme.bodySmall.withColor(theme.colorScheme.onSurface).withSize(10);
}

LabelView cell(const QString& text, double width, const QColor& border, const TextStyle& style, bool fade) {
    LabelView t = LabelView::label(text, style);
    t.singleLine = fade;
    LabelView b = LabelView::box(std::move(t), width, 16);
    b.borderColor = border;
    b.borderWidth = 1;
    return b;
}

// A money cell: the style's size, then a step or two smaller, then the compact form, so the figure
// is never cut inside its cell.
LabelView moneyCell(double value, double width, const QColor& border, const TextStyle& style) {
    const QString full = currencyText(value);
    const double room = width - 4;
    for (double size : {style.size, style.size - 1, style.size - 2}) {
        const TextStyle smaller = style.withSize(size);
        if (textSize(full, smaller).width() <= room)
            return cell(full, width, border, smaller, true);
    }
    return cell(QStringLiteral("R$ ") + compactText(value), width, border, style, true);
}

LabelView zeroColumn(double cw, const QColor& border, const TextStyle& cellStyle,
                     const TextStyle& textStyle) {
    return LabelView::column({LabelView::space(34), LabelView::label(QStringLiteral("R$"), textStyle),
                              LabelView::space(16), cell(QStringLiteral("Valor"), cw, border, cellStyle),
                              cell(QStringLiteral("Variação"), cw, border, cellStyle)});
}

} // namespace monthcharts

SalesChartData::SalesChartData(const Theme& theme, Screen::Type screen)
    : mTheme(theme)
    , mScreen(screen)
    , mBodyStyle(theme.textTheme.bodyMedium) {}

QString SalesChartData::formatCurrencyValue(double value) {
    if (value >= 1'000'000)
        return decimalText(value / 1'000'000) + QStringLiteral(" M");
    if (value >= 1'000)
        return decimalText(std::ceil(value) / 1'000) + QStringLiteral(" K");
    return currencyText(value);
}

double SalesChartData::axisCeiling(double value) {
    const double step = value >= 1'000'000 ? 100'000 : value >= 10'000 ? 1'000 : value >= 1'000 ? 100 : 10;
    return step * std::ceil(value / step);
}

QList<double> SalesChartData::variations(const QList<double>& totals) {
    QList<double> p;
    p.reserve(totals.size());
    for (qsizetype i = 0; i < totals.size(); ++i) {
        if (i == 0 || totals[i - 1] == 0)
            p.append(0.0);
        else
            p.append((totals[i] - totals[i - 1]) / (totals[i - 1] / 100));
    }
    return p;
}

TextStyle SalesChartData::toolTipStyle(bool loss) const {
    return mTheme.textTheme.bodyMedium.withColor(rgb(loss ? palette::lossText : palette::white));
}

// ---- payment methods -------------------------------------------------------------------------

PieResult SalesChartData::getTotalByPaymentMethod(const BoxConstraints& constraints,
                                                  const std::optional<SalesRecords>& given) const {
    if (!given)
        return ChartSkeletons::getTotalByPaymentMethod(constraints);
    const double r = 0.11 * constraints.maxWidth;
    // The legend's copy takes the colours; the caller's records stay what the server sent.
    SalesRecords coloured = *given;
    SalesRecords* records = &coloured;
    int counter = 0;
    for (QVariantMap& record : *records) {
        if (!record.contains(QStringLiteral("total")))
            record.insert(QStringLiteral("total"), 0);
        if (counter > 7)
            counter = 0;
        record.insert(QStringLiteral("color"), paletteColor(counter));
        ++counter;
    }
    PieResult result;
    result.total = 0.0;
    for (const QVariantMap& record : std::as_const(*records))
        result.total += record.value(QStringLiteral("total")).toDouble();
    for (const QVariantMap& record : std::as_const(*records))
        result.chart.sections.push_back({record.value(QStringLiteral("total")).toDouble(),
                                         record.value(QStringLiteral("color")).value<QColor>(), r});
    result.chart.centerRadius = r;
    result.chart.sectionsSpace = 0;
    result.legend = std::move(coloured);
    return result;
}

// ---- average ticket --------------------------------------------------------------------------

LineChart SalesChartData::monthlyMarkup(const std::optional<QList<double>>& values) const {
    if (!values)
        return ChartSkeletons::monthlyMarkup(mTheme, mScreen);
    const QList<double> v = *values;
    LineChart chart = ChartSkeletons::markupLine(mTheme, v);
    double top = 0;
    for (double value : v)
        top = std::max(top, value);
    chart.minY = 0;
    // All months at 0: a range of 0 to 0 has no height, so the line lies on the bottom of 0 to 1.
    chart.maxY = top > 0 ? top : 1.0;

    TextStyle labelStyle = mTheme.textTheme.bodySmall.withColor(mTheme.colorScheme.onSurface)
                               .withSize(mScreen == Screen::phone ? 8 : 10);
    labelStyle.height = 1.2;
    chart.axes.bottom.shown = true;
    chart.axes.bottom.reservedSize = 28;
    chart.axes.bottom.label = [v, labelStyle](double value) {
        const double whole = std::round(value);
        if (std::abs(value - whole) > 1e-9 || whole < 0 || whole >= v.size())
            return LabelView::none();
        const int i = static_cast<int>(whole);
        // Past five digits a whole ticket would run into its neighbours; it shortens to "R$ 100K".
        const QString amount = std::abs(v[i]) >= 100'000
                                   ? compactText(v[i])
                                   : QString::number(static_cast<qint64>(std::trunc(v[i])));
        const QString text = QStringLiteral("R$ ") + amount + u'\n' + Tempo::months().at(i).left(3);
        LabelView box = LabelView::box(LabelView::label(text, labelStyle));
        box.padding = QMarginsF(0, 2, 0, 0);
        return box;
    };

    chart.touchEnabled = true;
    chart.touchThreshold = 10;
    chart.showTouchIndicator = true;
    chart.tooltip = monthcharts::darkTooltip(false);
    const TextStyle tipStyle = mTheme.textTheme.labelSmall.withColor(rgb(palette::white));
    chart.tooltipItems = [v, tipStyle](const std::vector<int>& touched) {
        std::vector<std::optional<TooltipItem>> items(touched.size());
        if (!touched.empty())
            items[0] = TooltipItem{{TextSpan{currencyText(v.value(touched[0])), tipStyle, {}, {}, false}},
                                   Qt::AlignHCenter};
        return items;
    };
    return chart;
}

// ---- sellers and stores ----------------------------------------------------------------------

PieResult SalesChartData::salesBySeller(const BoxConstraints& constraints,
                                        const std::optional<SalesRecords>& records, Screen::Type screen,
                                        bool detailedDescription, bool costs) const {
    if (!records)
        return ChartSkeletons::salesBySeller(constraints, screen);
    const bool small = screen == Screen::phone || screen == Screen::tablet;
    const double radius = (small ? 0.17 : 0.37) * constraints.maxWidth;
    auto c = [](double x) {
        return currencyText(x);
    };
    auto n = [](double x) {
        return currencyText(x, 2, false);
    };
    PieResult result;
    int counter = 0;
    for (const QVariantMap& record : *records) {
        if (counter == 8)
            counter = 0;
        const QString seller = record.value(QStringLiteral("seller")).toString();
        const qint64 orders = record.value(QStringLiteral("orders")).toLongLong();
        const QVariant loja = record.value(QStringLiteral("loja"));
        const double invoicing = record.value(QStringLiteral("invoicing")).toDouble();
        const double lucro = record.value(QStringLiteral("lucro")).toDouble();
        const double cost = invoicing - lucro;
        QString tooltip;
        if (detailedDescription) {
            tooltip = QStringLiteral("Vendas: ") + c(invoicing) + QStringLiteral("\nPedidos: ") +
                      QString::number(orders) + QStringLiteral("\nTicket Médio: ") +
                      c(ratio(invoicing, static_cast<double>(orders)));
            if (costs)
                tooltip += QStringLiteral("\nCusto: ") + c(cost) + QStringLiteral("; CMV: ") +
                           n(ratio(cost, invoicing) * 100) + QStringLiteral("%\nLucro: ") + c(lucro) +
                           QStringLiteral("; Margem ") + n(ratio(lucro, invoicing) * 100) +
                           QStringLiteral("%; Markup: ") + n(ratio(lucro, cost) * 100) + u'%';
        } else {
            tooltip = QString::number(orders) + QStringLiteral(" Vendas - ") + c(invoicing);
        }
        const QColor color = paletteColor(counter);
        result.legend.append(QVariantMap{{QStringLiteral("title"), seller},
                                         {QStringLiteral("sells"), orders},
                                         {QStringLiteral("loja"), loja},
                                         {QStringLiteral("total_value"), invoicing},
                                         {QStringLiteral("data_tooltip"), tooltip},
                                         {QStringLiteral("color"), color}});
        result.chart.sections.push_back({invoicing, color, radius});
        ++counter;
    }
    result.chart.centerRadius = 0;
    return result;
}

PieResult SalesChartData::salesByStore(const BoxConstraints& constraints,
                                       const std::optional<SalesRecords>& records,
                                       Screen::Type screen) const {
    if (!records)
        return ChartSkeletons::salesByStore(constraints, screen);
    const bool small = screen == Screen::phone || screen == Screen::tablet;
    const double radius = (small ? 0.08 : 0.17) * constraints.maxWidth;
    PieResult result;
    int counter = 0;
    for (const QVariantMap& record : *records) {
        if (counter == 8)
            counter = 0;
        const double invoicing = record.value(QStringLiteral("invoicing")).toDouble();
        const QColor color = paletteColor(counter);
        result.legend.append(
            QVariantMap{{QStringLiteral("title"), record.value(QStringLiteral("loja")).toString() +
                                                      QStringLiteral(" - ") +
                                                      record.value(QStringLiteral("lojad")).toString()},
                        {QStringLiteral("sells"), invoicing},
                        {QStringLiteral("color"), color}});
        result.chart.sections.push_back({invoicing, color, radius});
        result.total += invoicing;
        ++counter;
    }
    result.chart.centerRadius = (small ? 0.10 : 0.20) * constraints.maxWidth;
    return result;
}

// ---- monthly variation -----------------------------------------------------------------------

namespace {

struct MonthData {
    QList<int> keys;
    QList<double> totals;
    QList<double> variations;
    double barMax = 0;
    double lineMin = 0;
    double lineMax = 0;
};

MonthData monthData(const MonthlyTotals& totals) {
    MonthData d;
    for (const auto& [key, total] : totals) {
        d.keys.append(key);
        d.totals.append(total);
    }
    d.variations = SalesChartData::variations(d.totals);
    double maxTotal = 0, maxVar = 0, minVar = 0;
    for (double t : std::as_const(d.totals))
        maxTotal = std::max(maxTotal, t);
    for (double p : std::as_const(d.variations)) {
        maxVar = std::max(maxVar, p);
        minVar = std::min(minVar, p);
    }
    d.barMax = SalesChartData::axisCeiling(maxTotal);
    d.lineMax = SalesChartData::axisCeiling(maxVar);
    d.lineMin = 10 * std::ceil(minVar / 10) - 10;
    return d;
}

BarChart monthBars(const Theme& theme, const MonthData& d) {
    BarChart bars;
    for (int x = 0; x < 12; ++x)
        bars.groups.push_back(
            {static_cast<double>(x), {BarRod{0, d.totals.value(x), 35, theme.colorScheme.primary, 0}}, 0});
    bars.touchEnabled = false;
    bars.minY = 0;
    bars.maxY = d.barMax;
    return bars;
}

std::function<LabelView(double)> monthTable(const Theme& theme, const MonthData& d, double cw) {
    const QColor border = [&theme] {
        QColor c = outlineOf(theme.colorScheme);
        c.setAlphaF(0.3f);
        return c;
    }();
    const TextStyle style = monthcharts::cellText(theme);
    return [d, cw, border, style](double value) {
        const int x = static_cast<int>(value);
        if (x < 0 || x >= d.totals.size() || x >= 12)
            return LabelView::none();
        const int month = d.keys[x];
        return LabelView::column(
            {monthcharts::cell(Tempo::months().value(month), cw, border, style),
             monthcharts::moneyCell(d.totals[x], cw, border, style),
             monthcharts::cell(fixedDecimalText(d.variations[x], 2) + QStringLiteral(" %"), cw, border,
                               style)});
    };
}

std::function<std::vector<std::optional<TooltipItem>>(const std::vector<int>&)>
variationTooltip(const Theme& theme, const MonthData& d) {
    const TextStyle tipStyle = theme.textTheme.labelSmall.withColor(rgb(palette::white));
    return [d, tipStyle](const std::vector<int>& touched) {
        std::vector<std::optional<TooltipItem>> items(touched.size());
        if (!touched.empty()) {
            const int x = touched[0];
            items[0] =
                TooltipItem{{TextSpan{currencyText(d.totals.value(x)) + u'\n' +
                                          fixedDecimalText(d.variations.value(x), 2) + QStringLiteral(" %"),
                                      tipStyle,
                                      {},
                                      {},
                                      false}},
                            Qt::AlignHCenter};
        }
        return items;
    };
}

} // namespace

BarLinePair SalesChartData::monthlyVariation(const BoxConstraints& constraints,
                                             const std::optional<MonthlyTotals>& totals,
                                             Screen::Type screen) const {
    if (!totals)
        return ChartSkeletons::monthlyVariation(mTheme, constraints);
    const double w = constraints.maxWidth;
    const bool medium = screen == Screen::desktopMedium;
    const double cw = medium ? (w - 100) / 12 : (w - 0.03 * w - 100) / 12;
    const double e = 50 + cw / 2 + (medium ? 0.0095 * w : 0.022 * w);
    const MonthData d = monthData(*totals);
    const TextStyle valueStyle = monthcharts::cellText(mTheme);
    QColor border = outlineOf(mTheme.colorScheme);
    border.setAlphaF(0.3f);

    BarLinePair pair;
    pair.bars = monthBars(mTheme, d);
    pair.bars.alignment = BarChart::Alignment::start;
    pair.bars.groupsSpace = cw;
    // All months at 0: the bars lie on the bottom of 0 to 1, and only the zero row of the value axis
    // is labelled (a label every 0 would never end).
    const bool allZero = d.barMax <= 0;
    if (allZero)
        pair.bars.maxY = 1;
    pair.bars.axes.left = {
        true, 50, allZero ? 1.0 : d.barMax / 5, [cw, border, valueStyle, allZero](double value) {
            // The row names keep to the axis's room: a month cell is wider.
            if (value == 0)
                return monthcharts::zeroColumn(std::min(cw, 50.0), border, valueStyle, valueStyle);
            if (allZero)
                return LabelView::none();
            return LabelView::label(compactText(value), valueStyle);
        }};
    pair.bars.axes.right = {true, 50, std::nullopt, [](double) {
                                return LabelView::none();
                            }};
    pair.bars.axes.bottom = {true, 48, 1.0, monthTable(mTheme, d, cw)};

    pair.line = monthcharts::variationLine(mTheme, d.variations, 3, 2);
    pair.line.minY = d.lineMin;
    pair.line.maxY = d.lineMax;
    pair.line.axes.left = {true, e, std::nullopt, [](double) {
                               return LabelView::none();
                           }};
    pair.line.axes.right = {true, e, std::nullopt, [valueStyle, e](double value) {
                                LabelView box = LabelView::box(
                                    LabelView::label(decimalText(value) + u'%', valueStyle), e, -1);
                                box.childAlignment = Qt::AlignRight | Qt::AlignVCenter;
                                return box;
                            }};
    pair.line.axes.bottom = {true, 48, std::nullopt, [](double) {
                                 return LabelView::none();
                             }};
    pair.line.tooltipItems = variationTooltip(mTheme, d);
    return pair;
}

StackedChartsView SalesChartData::monthlyVariation2(const std::optional<MonthlyTotals>& totals) const {
    if (!totals)
        return ChartSkeletons::monthlyVariation2(mTheme, mScreen);
    const double cw = 1000.0 / 12;
    const MonthData d = monthData(*totals);
    StackedChartsView view;
    view.bars = monthBars(mTheme, d);
    view.bars.alignment = BarChart::Alignment::spaceAround;
    view.bars.groupsSpace = cw;
    if (d.barMax <= 0)
        view.bars.maxY = 1;
    view.bars.axes.bottom = {true, 48, 1.0, monthTable(mTheme, d, cw)};
    const bool phone = mScreen == Screen::phone;
    view.line = monthcharts::variationLine(mTheme, d.variations, phone ? 5 : 3, phone ? 5 : 2);
    view.line.minY = d.lineMin;
    view.line.maxY = d.lineMax;
    view.line.axes.bottom = {true, 48, std::nullopt, [](double) {
                                 return LabelView::none();
                             }};
    view.line.tooltipItems = variationTooltip(mTheme, d);
    return view;
}

// ---- products --------------------------------------------------------------------------------

const SalesRecords& SalesChartData::sampleProducts() {
    static const SalesRecords samples = [] {
        struct Sample {
            const char16_t* name;
            double vendas, lucro;
            qint64 quantidade;
        };
        static constexpr Sample rows[] = {
            {u"UTILIDADES", 71851.4120053614, 39572.9099999998, 6000},
            {u"ARTIGOS NATALINOS", 23334.3055506619, 13234.0399999999, 1626},
            {u"BRINQUEDOS", 19971.1595739252, 11049.07, 1030},
            {u"PLASTICOS", 7633.1277182551, 3910.94, 662},
            {u"VIDROS", 6041.87458630763, 2980.68000000001, 452},
            {u"DECORACAO", 5895.90633945932, 3141.31, 287},
            {u"FESTAS/DESCARTAVEIS", 4554.11999999996, 2579.12, 407},
            {u"PAPELARIA", 4372.60439794454, 2295.89999999999, 908},
            {u"ORGANIZER", 3587.94812579562, 1941.26, 140},
            {u"FERRAMENTAS", 1941.12352249978, 1032.99, 95},
            {u"LIMPEZA", 1873.96, 1034.91, 204},
            {u"BOMBONIERE", 1512.44260313676, 139.550000000001, 265},
            {u"JARDINAGEM", 1454.84965766952, 861.160000000001, 202},
            {u"Nenhum(a)", 795.28, 415.29, 63},
            {u"PONTO INTERNO DE VENDA DOS CAIXAS", 786.410000000001, 469.58, 159},
        };
        SalesRecords list;
        for (const Sample& s : rows)
            list.append(QVariantMap{{QStringLiteral("descricao"), QString::fromUtf16(s.name)},
                                    {QStringLiteral("vendas"), s.vendas},
                                    {QStringLiteral("lucro"), s.lucro},
                                    {QStringLiteral("custo"), s.vendas - s.lucro},
                                    {QStringLiteral("quantidade"), s.quantidade}});
        return list;
    }();
    return samples;
}

ProductsView SalesChartData::byProduct(const std::optional<SalesRecords>& maybeRecords, Screen::Type screen,
                                       bool fullAccess) const {
    const SalesRecords records = maybeRecords ? *maybeRecords : sampleProducts();
    const QColor errorColor = mTheme.colorScheme.error;
    auto num = [](const QVariantMap& r, const char16_t* key) {
        return r.value(QString::fromUtf16(key)).toDouble();
    };

    double largest = -std::numeric_limits<double>::infinity();
    double tallestRod = 0;
    for (const QVariantMap& r : records) {
        largest = std::max(largest, num(r, u"vendas"));
        tallestRod = std::max({tallestRod, std::abs(num(r, u"vendas")), std::abs(num(r, u"custo")),
                               std::abs(num(r, u"lucro"))});
    }
    double top = records.isEmpty() ? 0 : axisCeiling(largest);
    // No positive sales leave 0 to top empty; the rods still have heights (losses, costs), so the
    // range is set to hold them, and to 0 to 10 when everything is 0.
    if (top <= 0)
        top = tallestRod > 0 ? axisCeiling(tallestRod) : 10;

    ProductsView view;
    const TextStyle scaleStyle = mTheme.textTheme.labelMedium;
    for (int k = 0; k < 5; ++k)
        view.scale.push_back(LabelView::label(compactText(top - k * top / 5), scaleStyle, -45));
    view.scale.push_back(LabelView::label(QStringLiteral("0"), scaleStyle, -45));

    BarChart& chart = view.chart;
    chart.alignment = BarChart::Alignment::spaceEvenly;
    chart.minY = 0;
    chart.maxY = top;
    for (qsizetype i = 0; i < records.size(); ++i) {
        const QVariantMap& r = records[i];
        const double vendas = num(r, u"vendas"), custo = num(r, u"custo"), lucro = num(r, u"lucro");
        auto rod = [&errorColor](double value, QRgb color, double width) {
            return BarRod{0, std::abs(value), width, value < 0 ? errorColor : rgb(color), 0};
        };
        BarGroup group{static_cast<double>(i), {rod(vendas, palette::sales, fullAccess ? 12 : 36)}, 2};
        if (fullAccess) {
            group.rods.push_back(rod(custo, palette::cost, 12));
            group.rods.push_back(rod(lucro, palette::profit, 12));
        }
        chart.groups.push_back(std::move(group));
    }

    QStringList names;
    for (const QVariantMap& r : records) {
        const QVariant d = r.value(QStringLiteral("descricao"));
        names.append(d.isNull() || !d.isValid() ? QStringLiteral("Nenhum(a)") : d.toString());
    }
    const TextStyle body = mBodyStyle;
    const bool hover = screen == Screen::desktopMedium;
    chart.axes.bottom = {true, 120, 1.0, [names, body, hover](double value) {
                             const qsizetype x = static_cast<qsizetype>(std::llround(value));
                             if (x < 0 || x >= names.size())
                                 return LabelView::none();
                             LabelView v = LabelView::label(names[x], body, -90);
                             v.maxLines = 2;
                             v.hoverText = hover ? names[x] : QString();
                             return v;
                         }};
    const TextStyle leftStyle = mTheme.textTheme.labelMedium;
    chart.axes.left = {false, 50, top / 5, [leftStyle](double value) {
                           return LabelView::label(value == 0 ? QStringLiteral("R$ 0,00")
                                                              : formatCurrencyValue(value),
                                                   leftStyle);
                       }};

    chart.touchEnabled = true;
    TooltipSettings& tip = chart.tooltip;
    tip.background = mTheme.colorScheme.surfaceContainer.isValid() ? mTheme.colorScheme.surfaceContainer
                                                                   : mTheme.colorScheme.surface;
    tip.radius = 4;
    tip.padding = QMarginsF(8, 8, 8, 8);
    tip.margin = 16;
    tip.direction = TooltipSettings::Direction::below;
    tip.maxContentWidth = 200;
    tip.fitInsideHorizontally = true;
    tip.fitInsideVertically = true;
    tip.rotation = screen == Screen::desktopMedium ? 0 : -90;

    const TextStyle first = mTheme.textTheme.bodyMedium;
    const TextStyle profitStyle = toolTipStyle(true), plainStyle = toolTipStyle(false);
    chart.tooltipItem = [records, fullAccess, first, profitStyle, plainStyle](int group, int) {
        const QVariantMap& r = records.at(group);
        const double vendas = r.value(QStringLiteral("vendas")).toDouble();
        const double custo = r.value(QStringLiteral("custo")).toDouble();
        const double lucro = r.value(QStringLiteral("lucro")).toDouble();
        const TextStyle& style = lucro < 0 ? profitStyle : plainStyle;
        auto piece = [&style](const QString& text, QRgb series) {
            return TextSpan{text, style, rgb(series), rgb(series), true};
        };
        TooltipItem item;
        item.alignment = Qt::AlignLeft;
        item.spans.push_back(
            TextSpan{QStringLiteral(" Qtde: ") +
                         QString::number(r.value(QStringLiteral("quantidade")).toLongLong()) + u'\n',
                     first,
                     {},
                     {},
                     false});
        item.spans.push_back(
            piece(QStringLiteral(" Vendas: ") + currencyText(vendas) + QStringLiteral(" ."), palette::sales));
        if (fullAccess) {
            item.spans.push_back(TextSpan{QStringLiteral("\n"), style, {}, {}, false});
            item.spans.push_back(piece(
                QStringLiteral(" Custo: ") + currencyText(custo) + QStringLiteral(" ."), palette::cost));
            item.spans.push_back(TextSpan{QStringLiteral("\n"), style, {}, {}, false});
            item.spans.push_back(
                piece(QStringLiteral(" Lucro: ") + currencyText(lucro) + QStringLiteral(" - ") +
                          fixedDecimalText(ratio(lucro, vendas) * 100, 2) + QStringLiteral("% ."),
                      palette::profit));
        }
        return std::optional<TooltipItem>(item);
    };
    return view;
}

} // namespace charts
