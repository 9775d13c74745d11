#include "pdf_report/report_pdf.h"

#include "common/tempo.h"
#include "pdf_report/chart_panel.h"
#include "pdf_report/report_tables.h"
#include "sales/sales_charts_order.h"
#include "sales/sales_shaping.h"
#include "theme/temas.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace {

const Theme& light() {
    return DashboardTemas::temaClaro();
}

void write(QPainter& p, const QString& text, const TextStyle& style, const QRectF& rect, int flags) {
    p.setFont(style.font());
    p.setPen(style.color);
    p.drawText(rect, flags, text);
}

// The user's order, then any chart it leaves out in the default order: all six are always there.
QStringList chartKeys(const QStringList& chosen) {
    QStringList keys;
    for (const QString& key : chosen)
        if (!keys.contains(key) && SalesChartsOrder::byName(key).name() == key)
            keys << key;
    for (const SalesChartsOrder& chart : SalesChartsOrder::values())
        if (!keys.contains(chart.name()))
            keys << chart.name();
    return keys;
}

// Dashboard, database, store, period and when: what the report is of.
double paintHeading(QPainter& p, const ReportDocument& d, const QRectF& area) {
    const TextStyle title = light().textTheme.headlineSmall.withColor(light().colorScheme.primary);
    write(p, QStringLiteral("Relatório do dashboard de %1").arg(d.dashboard), title,
          QRectF(area.left(), area.top(), area.width(), 30), Qt::AlignLeft | Qt::AlignVCenter);
    const TextStyle line = light().textTheme.bodyMedium.withColor(light().colorScheme.onSurface);
    const QString made = d.madeAt.isValid() ? Tempo::dayAndHour(d.madeAt) : QString();
    const QString text = QStringLiteral("Banco de dados: %1    Loja: %2    Período: %3    Feito em %4")
                             .arg(d.database, d.store, d.period, made);
    write(p, text, line, QRectF(area.left(), area.top() + 30, area.width(), 20),
          Qt::AlignLeft | Qt::AlignVCenter);
    return area.top() + 56;
}

// The key figures as the header's tiles: the title on the primary colour over the framed value.
double paintFigures(QPainter& p, const ReportDocument& d, double top, const QRectF& area) {
    const Theme& theme = light();
    const TextStyle note = theme.textTheme.bodyMedium.withColor(theme.colorScheme.onSurfaceVariant);
    if (d.failures.contains(QStringLiteral("header"))) {
        write(p, QStringLiteral("Indicadores: ") + d.failures.value(QStringLiteral("header")),
              note.withColor(theme.colorScheme.error), QRectF(area.left(), top, area.width(), 50),
              Qt::AlignLeft | Qt::AlignVCenter);
        return top + 60;
    }
    if (d.loading.contains(QStringLiteral("header"))) {
        write(p, QStringLiteral("Indicadores: ") + ReportTexts::loading(), note,
              QRectF(area.left(), top, area.width(), 50), Qt::AlignLeft | Qt::AlignVCenter);
        return top + 60;
    }
    QList<HeaderValue> figures;
    for (const HeaderValue& v : d.data.header)
        if (d.data.costs == Costs::shown || !SalesShaping::isCostFigure(v.title))
            figures << v;
    if (figures.isEmpty())
        return top;
    const double gap = 10;
    const double width =
        std::min(157.0, (area.width() - gap * double(figures.size() - 1)) / double(figures.size()));
    const TextStyle titleStyle = theme.textTheme.titleMedium.withColor(theme.colorScheme.onPrimary);
    const TextStyle valueStyle = theme.textTheme.bodyMedium.withColor(theme.colorScheme.onSurface);
    QColor frame = theme.colorScheme.outlineVariant.isValid() ? theme.colorScheme.outlineVariant
                                                              : theme.colorScheme.onBackground;
    double x = area.left();
    for (const HeaderValue& v : figures) {
        const QRectF upper(x, top, width, 25), lower(x, top + 25, width, 25);
        p.fillRect(upper, theme.colorScheme.primary);
        write(p, v.title, titleStyle, upper.adjusted(3, 0, -3, 0), Qt::AlignCenter);
        p.setPen(QPen(frame, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(lower);
        write(p, v.text(), valueStyle, lower.adjusted(3, 0, -3, 0), Qt::AlignCenter);
        x += width + gap;
    }
    return top + 62;
}

void paintFooter(QPainter& p, const QRectF& area, int page, int pages) {
    const TextStyle style = light().textTheme.bodySmall.withColor(light().colorScheme.onSurfaceVariant);
    write(p, ReportTexts::pageLine(page, pages), style,
          QRectF(area.left(), area.bottom() - 16, area.width(), 16), Qt::AlignRight | Qt::AlignVCenter);
}

std::vector<TableSection> tableSections(const ReportDocument& d, const QStringList& keys) {
    using namespace SalesTables;
    const ReportData& data = d.data;
    auto section = [&d](const QString& key, const QString& title, SalesTable table) {
        TableSection s{title, std::move(table), {}};
        if (d.failures.contains(key))
            s.note = d.failures.value(key);
        else if (d.loading.contains(key))
            s.note = ReportTexts::loading();
        return s;
    };
    std::vector<TableSection> sections;
    sections.push_back(
        section(QStringLiteral("header"), QStringLiteral("Indicadores"), header(data.header, data.costs)));
    for (const QString& key : keys) {
        const QString title = ReportTexts::cardTitle(key, d.productsTitle, data.averageTicketYear);
        SalesTable table;
        if (key == u"sales_by_product")
            table = products(data.products, data.costs);
        else if (key == u"monthly_variation")
            table = monthlyVariation(data.monthlyVariation);
        else if (key == u"sales_by_store")
            table = records(data.salesByStore, data.costs);
        else if (key == u"sales_by_seller")
            table = records(data.salesBySeller, data.costs);
        else if (key == u"average_ticket")
            table = averageTicket(data.averageTicket);
        else
            table = records(data.salesByPaymentMethod, data.costs);
        sections.push_back(section(key, title, std::move(table)));
    }
    return sections;
}

} // namespace

bool writeReportPdf(const ReportDocument& d, QIODevice& out) {
    QPdfWriter writer(&out);
    writer.setResolution(96); // one unit is one logical pixel, as the charts are laid out on screen
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                     QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    writer.setTitle(QStringLiteral("Relatório do dashboard de %1 - %2").arg(d.dashboard, d.period));
    writer.setCreator(QStringLiteral("WEXO Dashboard"));
    const QRectF area(0, 0, writer.width(), writer.height());
    const QRectF body = area.adjusted(0, 0, 0, -20);
    const QStringList keys = chartKeys(d.chartsOrder);
    ReportTables tables(tableSections(d, keys), body, &writer);
    const int pages = 1 + tables.pageCount();

    QPainter p;
    if (!p.begin(&writer))
        return false;
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    double y = paintHeading(p, d, area);
    y = paintFigures(p, d, y, area);
    // Two columns, three rows, in the user's order, read left to right.
    const double gap = 10;
    const double cellW = (area.width() - gap) / 2;
    const double cellH = (body.bottom() - y - 2 * gap) / 3;
    for (int i = 0; i < keys.size(); ++i)
        paintChartPanel(
            p, d, keys.at(i),
            QRectF(area.left() + (i % 2) * (cellW + gap), y + (i / 2) * (cellH + gap), cellW, cellH));
    paintFooter(p, area, 1, pages);
    for (int page = 0; page < tables.pageCount(); ++page) {
        if (!writer.newPage()) {
            p.end();
            return false;
        }
        tables.paintPage(p, page);
        paintFooter(p, area, page + 2, pages);
    }
    return p.end();
}

QByteArray reportPdf(const ReportDocument& document) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!writeReportPdf(document, buffer))
        return {};
    return bytes;
}
