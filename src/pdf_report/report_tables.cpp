#include "pdf_report/report_tables.h"

#include "pdf_report/cell_glyphs.h"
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
// The column names stand out by their shaded row, not by weight: a second face to embed would
// cost the file a third of its writing time.
TextStyle headStyle() {
    return cellStyle().withColor(light().colorScheme.onSurfaceVariant);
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
} // namespace

ReportTables::ReportTables(std::vector<TableSection> sections, const QRectF& area, QPaintDevice* device)
    : mSections(std::move(sections))
    , mArea(area)
    , mDevice(device) {
    const QFontMetricsF cell(cellStyle().font(), device);
    // The column names differ from the cells by colour only.
    const CellGlyphs glyphs(cellStyle().font());
    auto set = [&](Row& row, const QString& text) {
        CellGlyphs::Cell c = glyphs.set(text);
        row.advances.push_back(c.run.isEmpty() ? cell.horizontalAdvance(text) : c.advance);
        row.runs.push_back(std::move(c.run));
    };
    mLineHeight = cell.height();
    mAscent = cell.ascent();
    // Column widths by their widest text; a table wider than the page shares the width out by them,
    // and its cells wrap.
    for (const TableSection& s : mSections) {
        Layout layout;
        const qsizetype n = s.table.headers.size();
        layout.names.cells = s.table.headers;
        for (const QString& h : s.table.headers)
            set(layout.names, h);
        layout.widths = layout.names.advances;
        layout.numeric.assign(static_cast<size_t>(n), !s.table.rows.isEmpty());
        layout.rows.reserve(static_cast<size_t>(s.table.rows.size()));
        for (const QVariantList& values : s.table.rows) {
            Row row;
            row.cells = texts(values);
            for (qsizetype c = 0; c < n; ++c) {
                const size_t k = static_cast<size_t>(c);
                set(row, row.cells.value(c));
                layout.widths[k] = std::max(layout.widths[k], row.advances.back());
                if (c < values.size() && !values.at(c).isNull() && !SalesTables::isNumber(values.at(c)))
                    layout.numeric[k] = false;
            }
            layout.rows.push_back(std::move(row));
        }
        double total = 0;
        for (double& w : layout.widths)
            total += (w += 2 * kCellPad + 1);
        if (total > area.width())
            for (double& w : layout.widths)
                w *= area.width() / total;
        mLayouts.push_back(std::move(layout));
        measure(mLayouts.size() - 1, mLayouts.back().names, true);
        for (Row& row : mLayouts.back().rows)
            measure(mLayouts.size() - 1, row, false);
    }

    mPages.emplace_back();
    double y = area.top();
    auto place = [&](Piece piece, bool keepWithNext = false) {
        const double need = piece.height + (keepWithNext ? cell.height() * 3 : 0);
        if (y + need > area.bottom() && y > area.top()) {
            mPages.emplace_back();
            y = area.top();
            // A table cut by the page carries its column names on.
            if (piece.kind == Piece::record) {
                const double h = mLayouts[piece.section].names.height;
                mPages.back().push_back({Piece::names, piece.section, 0, y, h});
                y += h;
            }
        }
        piece.y = y;
        mPages.back().push_back(piece);
        y += piece.height;
    };
    for (size_t s = 0; s < mSections.size(); ++s) {
        if (s > 0)
            y += 14;
        place({Piece::heading, s, 0, 0, titleStyle().size * 1.6}, true);
        if (mSections[s].note.isEmpty() && mSections[s].table.rows.isEmpty())
            mSections[s].note = QStringLiteral("Sem dados a serem exibidos");
        if (!mSections[s].note.isEmpty()) {
            place({Piece::remark, s, 0, 0, noteStyle().size * 1.6});
            continue;
        }
        place({Piece::names, s, 0, 0, mLayouts[s].names.height}, true);
        for (qsizetype r = 0; r < qsizetype(mLayouts[s].rows.size()); ++r)
            place({Piece::record, s, r, 0, mLayouts[s].rows[static_cast<size_t>(r)].height});
    }
}

// Most cells fit on one line; only those that do not are laid out wrapped.
void ReportTables::measure(size_t section, Row& row, bool bold) const {
    const QFontMetricsF metrics((bold ? headStyle() : cellStyle()).font(), mDevice);
    double height = metrics.height();
    const std::vector<double>& widths = mLayouts[section].widths;
    for (size_t c = 0; c < row.advances.size() && c < widths.size(); ++c) {
        const double room = widths[c] - 2 * kCellPad;
        if (row.advances[c] <= room)
            continue;
        height = std::max(
            height,
            metrics.boundingRect(QRectF(0, 0, room, 1e6), Qt::TextWrapAnywhere, row.cells.at(qsizetype(c)))
                .height());
    }
    row.height = height + 4;
}

void ReportTables::paintRow(QPainter& p, size_t section, const Row& row, double y, double height,
                            bool bold) const {
    const Layout& layout = mLayouts[section];
    double width = 0;
    for (double w : layout.widths)
        width += w;
    if (bold)
        p.fillRect(QRectF(mArea.left(), y, width, height),
                   light().colorScheme.surfaceContainerHighest.isValid()
                       ? light().colorScheme.surfaceContainerHighest
                       : light().colorScheme.surfaceVariant);
    // The line above the row; the columns' lines are drawn once per table and page.
    p.setPen(QPen(light().colorScheme.outlineVariant, 0.5));
    p.drawLine(QPointF(mArea.left(), y), QPointF(mArea.left() + width, y));

    const TextStyle style = bold ? headStyle() : cellStyle();
    p.setFont(style.font());
    p.setPen(style.color);
    const double baseline = y + (height - mLineHeight) / 2 + mAscent;
    double x = mArea.left();
    for (size_t c = 0; c < row.advances.size() && c < layout.widths.size(); ++c) {
        const double w = layout.widths[c];
        const bool right = layout.numeric[c] && !bold;
        const QString& text = row.cells.at(qsizetype(c));
        if (row.advances[c] <= w - 2 * kCellPad) {
            const double left = right ? x + w - kCellPad - row.advances[c] : x + kCellPad;
            const QGlyphRun& run = row.runs[c];
            if (run.isEmpty())
                p.drawText(QPointF(left, baseline), text);
            else
                p.drawGlyphRun(QPointF(left, baseline), run);
        } else {
            const Qt::Alignment align = (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
            p.drawText(QRectF(x, y, w, height).adjusted(kCellPad, 2, -kCellPad, -2),
                       int(align) | Qt::TextWrapAnywhere, text);
        }
        x += w;
    }
}

void ReportTables::paintPage(QPainter& p, int page) const {
    // Each table's part on this page: its section, top and bottom, for its column lines.
    struct Block {
        size_t section;
        double top, bottom;
    };
    std::vector<Block> blocks;
    for (const Piece& piece : mPages.at(static_cast<size_t>(page))) {
        if (piece.kind == Piece::names || piece.kind == Piece::record) {
            if (blocks.empty() || blocks.back().section != piece.section)
                blocks.push_back({piece.section, piece.y, piece.y});
            blocks.back().bottom = piece.y + piece.height;
        }
        const TableSection& s = mSections[piece.section];
        switch (piece.kind) {
        case Piece::heading:
            p.setFont(titleStyle().font());
            p.setPen(titleStyle().color);
            p.drawText(QRectF(mArea.left(), piece.y, mArea.width(), piece.height),
                       Qt::AlignLeft | Qt::AlignVCenter, s.title);
            break;
        case Piece::remark:
            p.setFont(noteStyle().font());
            p.setPen(noteStyle().color);
            p.drawText(QRectF(mArea.left(), piece.y, mArea.width(), piece.height),
                       Qt::AlignLeft | Qt::AlignVCenter, s.note);
            break;
        case Piece::names:
            paintRow(p, piece.section, mLayouts[piece.section].names, piece.y, piece.height, true);
            break;
        case Piece::record:
            paintRow(p, piece.section, mLayouts[piece.section].rows[static_cast<size_t>(piece.row)], piece.y,
                     piece.height, false);
            break;
        }
    }
    p.setPen(QPen(light().colorScheme.outlineVariant, 0.5));
    for (const Block& block : blocks) {
        double x = mArea.left();
        p.drawLine(QPointF(x, block.top), QPointF(x, block.bottom));
        for (double w : mLayouts[block.section].widths) {
            x += w;
            p.drawLine(QPointF(x, block.top), QPointF(x, block.bottom));
        }
        p.drawLine(QPointF(mArea.left(), block.bottom), QPointF(x, block.bottom));
    }
}
