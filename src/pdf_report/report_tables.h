#pragma once

#include "sales/sales_table.h"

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
    int pageCount() const { return static_cast<int>(m_pages.size()); }
    void paintPage(QPainter& p, int page) const;

private:
    struct Piece {
        enum Kind { heading, remark, names, record } kind;
        size_t section;
        qsizetype row = 0;
        double y = 0;
        double height = 0;
    };
    // A row's cell texts and their single-line widths, worked out once for layout and paint.
    struct Row {
        QStringList cells;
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

    std::vector<TableSection> m_sections;
    std::vector<Layout> m_layouts;
    std::vector<std::vector<Piece>> m_pages;
    QRectF m_area;
    QPaintDevice* m_device;
    // Of the cells' font, which the column names share.
    double m_lineHeight = 0;
    double m_ascent = 0;
};
