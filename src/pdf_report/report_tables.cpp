#include "pdf_report/report_tables.h"

#include "theme/temas.h"

#include <QFontMetricsF>
#include <algorithm>

namespace {
constexpr double kCellPad = 4;

const Theme& light() {
    return DashboardTemas::temaClaro();
}
TextStyle cellStyle() {
    return light().textTheme.bodySmall.withColor(light().colorScheme.onSurface).withSize(10);
}
TextStyle headStyle() {
    TextStyle s = cellStyle();
    s.weight = QFont::Bold;
    return s;
}
TextStyle titleStyle() {
    return light().textTheme.titleMedium.withColor(light().colorScheme.primary);
}
TextStyle noteStyle() {
    return light().textTheme.bodyMedium.withColor(light().colorScheme.onSurfaceVariant);
}
QStringList texts(const QVariantList& row) {
    QStringList cells;
    for (const QVariant& v : row)
        cells << SalesTables::cellText(v);
    return cells;
}
bool isNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}
} // namespace

ReportTables::ReportTables(std::vector<TableSection> sections, const QRectF& area, QPaintDevice* device)
    : m_sections(std::move(sections))
    , m_area(area)
    , m_device(device) {
    const QFontMetricsF cell(cellStyle().font(), device), head(headStyle().font(), device);
    // Column widths by their widest text; a table wider than the page shares the width out by them,
    // and its cells wrap.
    for (const TableSection& s : m_sections) {
        Layout layout;
        const qsizetype n = s.table.headers.size();
        layout.widths.assign(static_cast<size_t>(n), 0);
        layout.numeric.assign(static_cast<size_t>(n), !s.table.rows.isEmpty());
        for (qsizetype c = 0; c < n; ++c)
            layout.widths[static_cast<size_t>(c)] = head.horizontalAdvance(s.table.headers.at(c));
        for (const QVariantList& row : s.table.rows)
            for (qsizetype c = 0; c < n && c < row.size(); ++c) {
                const size_t k = static_cast<size_t>(c);
                layout.widths[k] = std::max(layout.widths[k], cell.horizontalAdvance(SalesTables::cellText(row.at(c))));
                if (!row.at(c).isNull() && !isNumber(row.at(c)))
                    layout.numeric[k] = false;
            }
        double total = 0;
        for (double& w : layout.widths)
            total += (w += 2 * kCellPad + 1);
        if (total > area.width())
            for (double& w : layout.widths)
                w *= area.width() / total;
        m_layouts.push_back(std::move(layout));
    }

    m_pages.emplace_back();
    double y = area.top();
    auto place = [&](Piece piece, bool keepWithNext = false) {
        const double need = piece.height + (keepWithNext ? cell.height() * 3 : 0);
        if (y + need > area.bottom() && y > area.top()) {
            m_pages.emplace_back();
            y = area.top();
            // A table cut by the page carries its column names on.
            if (piece.kind == Piece::record)
                m_pages.back().push_back({Piece::names, piece.section, 0, y, rowHeight(piece.section, -1)}),
                    y += rowHeight(piece.section, -1);
        }
        piece.y = y;
        m_pages.back().push_back(piece);
        y += piece.height;
    };
    for (size_t s = 0; s < m_sections.size(); ++s) {
        if (s > 0)
            y += 14;
        place({Piece::heading, s, 0, 0, titleStyle().size * 1.6}, true);
        if (!m_sections[s].note.isEmpty()) {
            place({Piece::remark, s, 0, 0, noteStyle().size * 1.6});
            continue;
        }
        if (m_sections[s].table.rows.isEmpty()) {
            m_sections[s].note = QStringLiteral("Sem dados a serem exibidos");
            place({Piece::remark, s, 0, 0, noteStyle().size * 1.6});
            continue;
        }
        place({Piece::names, s, 0, 0, rowHeight(s, -1)}, true);
        for (qsizetype r = 0; r < m_sections[s].table.rows.size(); ++r)
            place({Piece::record, s, r, 0, rowHeight(s, r)});
    }
}

// Row -1 is the line of column names.
double ReportTables::rowHeight(size_t section, qsizetype row) const {
    const TableSection& s = m_sections[section];
    const QStringList cells = row < 0 ? s.table.headers : texts(s.table.rows.at(row));
    const QFontMetricsF metrics((row < 0 ? headStyle() : cellStyle()).font(), m_device);
    double height = metrics.height();
    for (qsizetype c = 0; c < cells.size() && c < qsizetype(m_layouts[section].widths.size()); ++c) {
        const double w = m_layouts[section].widths[static_cast<size_t>(c)] - 2 * kCellPad;
        height = std::max(height, metrics.boundingRect(QRectF(0, 0, w, 1e6), Qt::TextWrapAnywhere, cells.at(c)).height());
    }
    return height + 4;
}

void ReportTables::paintRow(QPainter& p, size_t section, const QStringList& cells, double y, double height,
                            bool bold) const {
    const Layout& layout = m_layouts[section];
    const TextStyle style = bold ? headStyle() : cellStyle();
    double x = m_area.left();
    QColor line = light().colorScheme.outlineVariant;
    if (bold) {
        double width = 0;
        for (double w : layout.widths)
            width += w;
        p.fillRect(QRectF(x, y, width, height), light().colorScheme.surfaceContainerHighest.isValid()
                                                    ? light().colorScheme.surfaceContainerHighest
                                                    : light().colorScheme.surfaceVariant);
    }
    p.setFont(style.font());
    for (qsizetype c = 0; c < cells.size() && c < qsizetype(layout.widths.size()); ++c) {
        const size_t k = static_cast<size_t>(c);
        const QRectF box(x, y, layout.widths[k], height);
        p.setPen(QPen(line, 0.5));
        p.setBrush(Qt::NoBrush);
        p.drawRect(box);
        p.setPen(style.color);
        const Qt::Alignment align = (layout.numeric[k] && !bold ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        p.drawText(box.adjusted(kCellPad, 2, -kCellPad, -2), int(align) | Qt::TextWrapAnywhere, cells.at(c));
        x += layout.widths[k];
    }
}

void ReportTables::paintPage(QPainter& p, int page) const {
    for (const Piece& piece : m_pages.at(static_cast<size_t>(page))) {
        const TableSection& s = m_sections[piece.section];
        switch (piece.kind) {
        case Piece::heading:
            p.setFont(titleStyle().font());
            p.setPen(titleStyle().color);
            p.drawText(QRectF(m_area.left(), piece.y, m_area.width(), piece.height), Qt::AlignLeft | Qt::AlignVCenter,
                       s.title);
            break;
        case Piece::remark:
            p.setFont(noteStyle().font());
            p.setPen(noteStyle().color);
            p.drawText(QRectF(m_area.left(), piece.y, m_area.width(), piece.height), Qt::AlignLeft | Qt::AlignVCenter,
                       s.note);
            break;
        case Piece::names:
            paintRow(p, piece.section, s.table.headers, piece.y, piece.height, true);
            break;
        case Piece::record:
            paintRow(p, piece.section, texts(s.table.rows.at(piece.row)), piece.y, piece.height, false);
            break;
        }
    }
}
