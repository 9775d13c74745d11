#pragma once

#include "theme/temas.h"

#include <QColor>
#include <QMarginsF>
#include <QPointF>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

// Plain descriptions of charts. Builders make them, chart items draw them; neither side knows of
// the other's concerns (sales on one side, pixels on the other).
namespace charts {

// A small view an axis places beside a tick, or a tooltip's content: a text, a bordered box of a
// fixed size, a column of views, or a gap.
struct LabelView {
    enum class Kind { empty, text, box, column, gap };
    Kind kind = Kind::empty;

    // text
    QString text;
    TextStyle style;
    Qt::Alignment textAlignment = Qt::AlignHCenter;
    double rotation = 0;     // degrees, clockwise
    bool singleLine = false; // no wrapping; what overflows its box fades out
    int maxLines = 0;        // > 1: wraps at the room it is given into that many lines, the last elided
    double lineHeight = 0;   // multiple of the font size; 0 keeps the style's

    // box: fixed size (negative: fit the child), border, free space around the child
    double width = -1;
    double height = -1;
    QColor borderColor;
    double borderWidth = 0;
    QMarginsF padding;
    Qt::Alignment childAlignment = Qt::AlignCenter;

    // column children, box child (one)
    std::vector<LabelView> children;

    // gap
    double gap = 0;

    QString hoverText; // shown when the pointer rests on the label; empty: none

    static LabelView none() { return {}; }
    static LabelView label(const QString& text, const TextStyle& style, double rotation = 0) {
        LabelView v;
        v.kind = Kind::text;
        v.text = text;
        v.style = style;
        v.rotation = rotation;
        return v;
    }
    static LabelView box(LabelView child, double width = -1, double height = -1) {
        LabelView v;
        v.kind = Kind::box;
        v.width = width;
        v.height = height;
        v.children.push_back(std::move(child));
        return v;
    }
    static LabelView column(std::vector<LabelView> children) {
        LabelView v;
        v.kind = Kind::column;
        v.children = std::move(children);
        return v;
    }
    static LabelView space(double height) {
        LabelView v;
        v.kind = Kind::gap;
        v.gap = height;
        return v;
    }
    bool isEmpty() const { return kind == Kind::empty; }
};

// One side of an axis chart. A hidden side reserves nothing and draws nothing, even when its labels
// are configured.
struct AxisSide {
    bool shown = false;
    double reservedSize = 0;
    std::optional<double> interval; // absent: the chart picks one
    std::function<LabelView(double value)> label;
};

struct Axes {
    AxisSide left, top, right, bottom;
};

// A run of text with its own style; tooltips are made of them.
struct TextSpan {
    QString text;
    TextStyle style;
    QColor background;     // invalid: none
    QColor underlineColor; // invalid: no underline
    bool doubleUnderline = false;
};

struct TooltipItem {
    std::vector<TextSpan> spans;
    Qt::Alignment alignment = Qt::AlignHCenter;
};

struct TooltipSettings {
    enum class Direction { automatic, above, below };
    QColor background;
    double radius = 4;
    QMarginsF padding{16, 8, 16, 8};
    double margin = 16;
    double maxContentWidth = 120;
    bool fitInsideHorizontally = false;
    bool fitInsideVertically = false;
    double rotation = 0; // degrees, clockwise
    Direction direction = Direction::automatic;
    QColor borderColor; // invalid: no border
    double borderWidth = 0;
};

struct PieSection {
    double value = 0;
    QColor color;
    double radius = 40; // thickness of the ring, outward from the empty centre
};

struct PieChart {
    std::vector<PieSection> sections;
    double centerRadius = 0;
    double sectionsSpace = 0;
};

struct BarRod {
    double fromY = 0;
    double toY = 0;
    double width = 8;
    QColor color;
    double cornerRadius = 0;
};

struct BarGroup {
    double x = 0;
    std::vector<BarRod> rods;
    double barsSpace = 2;
};

struct BarChart {
    enum class Alignment { spaceEvenly, start, spaceAround };
    std::vector<BarGroup> groups;
    Alignment alignment = Alignment::spaceEvenly;
    double groupsSpace = 16;
    std::optional<double> minY, maxY; // absent: taken from the rods
    Axes axes;
    bool touchEnabled = true;
    TooltipSettings tooltip;
    // The tooltip for a touched rod (group index, rod index); none: no tooltip.
    std::function<std::optional<TooltipItem>(int group, int rod)> tooltipItem;
};

struct DotPainter {
    bool show = false;
    double radius = 4;
    QColor fill;
    QColor stroke;
    double strokeWidth = 1;
};

struct LineChart {
    std::vector<QPointF> spots;
    bool curved = false;
    double smoothness = 0.35;
    QColor color;
    double width = 2;
    bool roundCap = false;
    DotPainter dots;
    // Area under the line: a vertical gradient, top colour to bottom colour.
    bool fillBelow = false;
    QColor fillTop, fillBottom;
    // A thin line from each spot down to the bottom of the plot.
    bool spotLines = false;
    QColor spotLineColor;
    double spotLineWidth = 1;
    std::optional<double> minX, maxX, minY, maxY; // absent: taken from the spots
    Axes axes;
    bool touchEnabled = true;
    double touchThreshold = 10;
    bool showTouchIndicator = true;
    TooltipSettings tooltip;
    // One entry per touched spot (indexes into spots), nullopt for a spot without an item. Unset:
    // the chart's own tooltip, the spot's value.
    std::function<std::vector<std::optional<TooltipItem>>(const std::vector<int>& touched)> tooltipItems;
};

// Bars with a line drawn over them in the same area, both fitted to it.
struct BarLinePair {
    BarChart bars;
    LineChart line;
};

// Bars with a line over them in the same area, at a fixed width inside a sideways-scrolling strip.
struct StackedChartsView {
    BarChart bars;
    LineChart line;
    double width = 1000;
    double lineInset = 42; // left and right
    double spaceAbove = 10;
};

// The products ranking: a value scale, then a strip of groups that scrolls sideways.
struct ProductsView {
    BarChart chart;
    double groupWidth = 51;
    double endSpace = 35;
    std::vector<LabelView> scale; // top to bottom
    double scaleBottomSpace = 112;
    double chartWidth() const { return groupWidth * static_cast<double>(chart.groups.size()); }
};

} // namespace charts
