#pragma once

#include "sales/sales_table.h"

#include <QGlyphRun>
#include <QPaintDevice>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <vector>

// One data set on the table pages: its title and its table, or the text that stands in for it.
struct TableSection {
    QString title;
    SalesTable table;
    QString note; // shown instead of the table when not empty
};

// The data sets laid out as tables over as many pages as they need: a section starts where the last
// one ended, a table cut by a page repeats its column names on the next one.
class ReportTables {
public:
    ReportTables(std::vector<TableSection> sections, const QRectF& area, QPaintDevice* device);
    int pageCount() const { return static_cast<int>(mPages.size()); }
    void paintPage(QPainter& p, int page) const;

private:
    struct Piece {
        enum Kind { heading, remark, names, record } kind;
        size_t section;
        qsizetype row = 0;
        double y = 0;
        double height = 0;
    };
    // A row's cell texts, their glyphs and single-line widths, worked out once for layout and paint.
    struct Row {
        QStringList cells;
        std::vector<QGlyphRun> runs; // an empty run is drawn as text
        std::vector<double> advances;
        double height = 0;
    };
    struct Layout {
        std::vector<double> widths;
        std::vector<bool> numeric;
        Row names;
        std::vector<Row> rows;
    };
    void measure(size_t section, Row& row, bool bold) const;
    void paintRow(QPainter& p, size_t section, const Row& row, double y, double height, bool bold) const;

    std::vector<TableSection> mSections;
    std::vector<Layout> mLayouts;
    std::vector<std::vector<Piece>> mPages;
    QRectF mArea;
    QPaintDevice* mDevice;
    // Of the cells' font, which the column names share.
    double mLineHeight = 0;
    double mAscent = 0;
};
