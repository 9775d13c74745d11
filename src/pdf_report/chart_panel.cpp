#include "pdf_report/chart_panel.h"

#include "charts/render/chart_painter.h"
#include "charts/render/label_painter.h"
#include "common/money.h"
#include "sales/charts/pie_legends.h"
#include "sales/charts/sales_chart_data.h"
#include "theme/temas.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace {

using namespace charts;

const Theme& light() {
    return DashboardTemas::temaClaro();
}

QColor outline() {
    const ColorScheme& s = light().colorScheme;
    return s.outlineVariant.isValid() ? s.outlineVariant : s.onBackground;
}

// Text that wraps inside `rect`, at the style's size.
void writeText(QPainter& p, const QString& text, const TextStyle& style, const QRectF& rect,
               int flags = Qt::AlignCenter | Qt::TextWordWrap) {
    p.setFont(style.font());
    p.setPen(style.color);
    p.drawText(rect, flags, text);
}

// The wide charts are laid out for a card larger than the report's and drawn smaller, so that
// their labels keep the room they have on screen.
constexpr double kWideScale = 0.62;

void paintScaled(QPainter& p, const QRectF& box, double scale,
                 const std::function<void(const QRectF&)>& paint) {
    p.save();
    p.translate(box.topLeft());
    p.scale(scale, scale);
    paint(QRectF(0, 0, box.width() / scale, box.height() / scale));
    p.restore();
}

// The legend beside a pie: a colour mark, the full name and the amount per line, the size shrunk
// until every line fits, in two columns when one would be too small.
void paintLegend(QPainter& p, const std::vector<LegendLine>& lines, const QRectF& area) {
    if (lines.empty())
        return;
    TextStyle style = light().textTheme.bodySmall.withColor(light().colorScheme.onSurface);
    auto layout = [&](double size, int columns, bool draw) {
        style.size = size;
        const QFont font = style.font();
        const QFontMetricsF metrics(font, p.device());
        const double columnWidth = (area.width() - (columns - 1) * 8) / columns;
        const double mark = size * 0.8;
        const double textWidth = columnWidth - mark - 4;
        const size_t perColumn =
            (lines.size() + static_cast<size_t>(columns) - 1) / static_cast<size_t>(columns);
        double tallest = 0;
        for (int c = 0; c < columns; ++c) {
            double y = area.top();
            for (size_t i = static_cast<size_t>(c) * perColumn;
                 i < std::min(lines.size(), static_cast<size_t>(c + 1) * perColumn); ++i) {
                const QString text = lines[i].label + QStringLiteral(": ") + lines[i].value;
                const QRectF bound = metrics.boundingRect(QRectF(0, 0, textWidth, 1e6),
                                                          Qt::TextWordWrap | Qt::AlignLeft, text);
                const double x = area.left() + c * (columnWidth + 8);
                if (draw) {
                    p.setPen(Qt::NoPen);
                    p.setBrush(lines[i].color);
                    p.drawRoundedRect(QRectF(x, y + (metrics.height() - mark) / 2, mark, mark), mark / 4,
                                      mark / 4);
                    p.setFont(font);
                    p.setPen(style.color);
                    p.drawText(QRectF(x + mark + 4, y, textWidth, bound.height()),
                               Qt::TextWordWrap | Qt::AlignLeft, text);
                }
                y += bound.height() + size * 0.25;
            }
            tallest = std::max(tallest, y - area.top());
        }
        return tallest <= area.height();
    };
    for (int columns : {1, 2, 3})
        for (double size = 11; size >= 5; size -= 0.5)
            if (layout(size, columns, false)) {
                layout(size, columns, true);
                return;
            }
    // Too many lines even so: everything is written, the smallest, over the card's bottom margin.
    layout(5, 3, true);
}

void paintPieCard(QPainter& p, const PieResult& result, const std::vector<LegendLine>& legend,
                  const QString& total, const QRectF& area) {
    const double side = std::min(area.height(), area.width() * 0.42);
    const QRectF pieBox(area.left(), area.top() + (area.height() - side) / 2, side, side);
    // The builders size a ring by the card's width; the ring is drawn as large as the box allows.
    double outer = 0;
    for (const PieSection& s : result.chart.sections)
        outer = std::max(outer, result.chart.centerRadius + s.radius);
    PieChart chart = result.chart;
    const double factor = outer > 0 ? side / 2 / outer : 1;
    chart.centerRadius *= factor;
    for (PieSection& s : chart.sections)
        s.radius *= factor;
    paintPie(p, chart, pieBox, Ink{});

    QRectF legendArea(pieBox.right() + 12, area.top(), area.right() - pieBox.right() - 12, area.height());
    if (!total.isEmpty()) {
        const TextStyle style = light().textTheme.titleSmall.withColor(light().colorScheme.onSurface);
        writeText(p, QStringLiteral("Total: ") + total, style, legendArea, Qt::AlignLeft | Qt::AlignTop);
        legendArea.setTop(legendArea.top() + style.size * 1.6);
    }
    paintLegend(p, legend, legendArea);
}

// A name broken at blanks into lines no longer than `length`.
QString wrapped(const QString& name, const TextStyle& style, double length) {
    const QFontMetricsF metrics(style.font());
    QStringList lines;
    for (const QString& word : name.split(u' ', Qt::SkipEmptyParts)) {
        if (!lines.isEmpty() && metrics.horizontalAdvance(lines.last() + u' ' + word) <= length)
            lines.last() += u' ' + word;
        else
            lines << word;
    }
    return lines.join(u'\n');
}

// The ranking shows the first products that fit; the tables list them all.
void paintProducts(QPainter& p, const ReportDocument& d, const SalesChartData& builder, const QRectF& area) {
    ProductsView view = builder.byProduct(d.data.products, Screen::desktop, d.data.costs == Costs::shown);
    const auto bottom = view.chart.axes.bottom.label;
    // Whole names, broken into lines across their column rather than faded at the card's edge.
    constexpr double kNames = 110;
    view.chart.axes.bottom.reservedSize = kNames;
    view.chart.axes.bottom.label = [bottom](double value) {
        LabelView v = bottom(value);
        v.singleLine = false;
        v.style.size = 10;
        v.text = wrapped(v.text, v.style, kNames - 6);
        return v;
    };
    // Upright: the scale has the room a tilted one saves on a narrow card.
    for (LabelView& label : view.scale)
        label.rotation = 0;
    view.scaleBottomSpace = kNames;
    const size_t all = view.chart.groups.size();
    paintScaled(p, area.adjusted(0, 0, 0, -14), kWideScale, [&](const QRectF& box) {
        double scaleWidth = 0;
        for (const LabelView& l : view.scale)
            scaleWidth = std::max(scaleWidth, measureLabel(l).width());
        scaleWidth = std::ceil(scaleWidth) + 4;
        const size_t fits = static_cast<size_t>(std::max(1.0, (box.width() - scaleWidth) / view.groupWidth));
        if (view.chart.groups.size() > fits)
            view.chart.groups.resize(fits);
        const double columnHeight = std::max(0.0, box.height() - view.scaleBottomSpace);
        for (size_t i = 0; i < view.scale.size(); ++i) {
            const QSizeF s = measureLabel(view.scale[i]);
            const double step = view.scale.size() > 1
                                    ? (columnHeight - s.height()) / static_cast<double>(view.scale.size() - 1)
                                    : 0;
            paintLabel(p, view.scale[i],
                       QRectF(scaleWidth - s.width(), step * static_cast<double>(i), s.width(), s.height()),
                       Ink{});
        }
        paintBars(p, view.chart,
                  QRectF(scaleWidth, 0, view.groupWidth * static_cast<double>(view.chart.groups.size()),
                         box.height()),
                  Ink{});
    });
    const TextStyle note =
        light().textTheme.bodySmall.withColor(light().colorScheme.onSurfaceVariant).withSize(9);
    const size_t shown = std::min(all, view.chart.groups.size());
    QString text =
        shown < all
            ? QStringLiteral("Os %1 primeiros de %2 produtos; todos estão nas tabelas.").arg(shown).arg(all)
            : QStringLiteral("%1 produtos.").arg(all);
    if (d.data.costs == Costs::shown)
        text += QStringLiteral(" Barras: vendas, custo e lucro.");
    writeText(p, text, note, QRectF(area.left(), area.bottom() - 13, area.width(), 13),
              Qt::AlignLeft | Qt::AlignBottom);
}

} // namespace

void paintChartPanel(QPainter& p, const ReportDocument& d, const QString& key, const QRectF& box) {
    const Theme& theme = light();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(outline(), 1));
    p.setBrush(theme.colorScheme.surface);
    p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);

    const TextStyle titleStyle = theme.textTheme.titleMedium.withColor(theme.colorScheme.onSurface);
    const QRectF titleBox(box.left() + 10, box.top() + 6, box.width() - 20, 22);
    writeText(p, ReportTexts::cardTitle(key, d.productsTitle, d.data.averageTicketYear), titleStyle, titleBox,
              Qt::AlignLeft | Qt::AlignVCenter);
    const QRectF area(box.left() + 10, titleBox.bottom() + 4, box.width() - 20,
                      box.bottom() - titleBox.bottom() - 12);

    const TextStyle note = theme.textTheme.bodyMedium.withColor(theme.colorScheme.onSurfaceVariant);
    const ReportData& data = d.data;
    bool empty = false;
    if (key == u"sales_by_product")
        empty = data.products.isEmpty();
    else if (key == u"monthly_variation")
        empty = data.monthlyVariation.isEmpty();
    else if (key == u"sales_by_store")
        empty = data.salesByStore.isEmpty();
    else if (key == u"sales_by_seller")
        empty = data.salesBySeller.isEmpty();
    else if (key == u"average_ticket")
        empty = data.averageTicket.isEmpty();
    else if (key == u"sales_by_payment_method")
        empty = data.salesByPaymentMethod.isEmpty();

    const SalesChartData builder(theme, Screen::desktop);
    if (d.failures.contains(key)) {
        writeText(p, d.failures.value(key), note.withColor(theme.colorScheme.error), area);
    } else if (d.loading.contains(key)) {
        writeText(p, ReportTexts::loading(), note, area);
    } else if (empty) {
        writeText(p, QStringLiteral("Sem dados a serem exibidos"), note, area);
    } else if (key == u"sales_by_store") {
        const double side = std::min(area.height(), area.width() * 0.42);
        const PieResult result =
            builder.salesByStore({side / 0.74, side}, data.salesByStore, Screen::desktop);
        paintPieCard(p, result, storeLegend(result), currencyText(result.total), area);
    } else if (key == u"sales_by_seller") {
        const double side = std::min(area.height(), area.width() * 0.42);
        const PieResult result = builder.salesBySeller({side / 0.74, side}, data.salesBySeller,
                                                       Screen::desktop, false, data.costs == Costs::shown);
        paintPieCard(p, result, sellerLegend(result), {}, area);
    } else if (key == u"sales_by_payment_method") {
        const double side = std::min(area.height(), area.width() * 0.42);
        const PieResult result =
            builder.getTotalByPaymentMethod({side / 0.44, side}, data.salesByPaymentMethod);
        paintPieCard(p, result, paymentMethodLegend(result, false), currencyText(result.total), area);
    } else if (key == u"average_ticket") {
        const LineChart chart = builder.monthlyMarkup(data.averageTicket);
        paintScaled(p, area, kWideScale,
                    [&](const QRectF& b) { paintLine(p, chart, b.adjusted(20, 10, -20, 0), Ink{}); });
    } else if (key == u"monthly_variation") {
        paintScaled(p, area, kWideScale, [&](const QRectF& b) {
            const BarLinePair pair =
                builder.monthlyVariation({b.width(), b.height()}, data.monthlyVariation, Screen::desktop);
            paintBars(p, pair.bars, b, Ink{});
            paintLine(p, pair.line, b, Ink{});
        });
    } else if (key == u"sales_by_product") {
        paintProducts(p, d, builder, area);
    }
    p.restore();
}
