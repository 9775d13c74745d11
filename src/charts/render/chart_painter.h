#pragma once

#include "charts/chart_description.h"
#include "charts/render/ink.h"

#include <QPainter>
#include <QRectF>
#include <utility>
#include <vector>

namespace charts {

// Where the values of an axis chart land in pixels.
struct PlotFrame {
    QRectF box;       // the whole chart
    QRectF plot;      // the box less the reserves of the shown sides
    QRectF labelRoom; // where labels may go (the whole item, margins included); empty: the box
    double minX = 0, maxX = 1, minY = 0, maxY = 1;
    double px(double x) const { return plot.left() + (x - minX) / (maxX - minX) * plot.width(); }
    double py(double y) const { return plot.bottom() - (y - minY) / (maxY - minY) * plot.height(); }
};

QRectF plotRect(const Axes& axes, const QRectF& box);
PlotFrame barFrame(const BarChart& chart, const QRectF& box);
PlotFrame lineFrame(const LineChart& chart, const QRectF& box);

// A step of 1, 2, 2.5 or 5 times a power of ten that puts labels about `minPixels` apart.
double niceInterval(double range, double pixels, double minPixels = 40);

double groupWidth(const BarGroup& g);
// Centre x of every group inside [left, left + width], as the chart's alignment places them.
std::vector<double> groupCenters(const BarChart& chart, double left, double width);
// The group under x (by its horizontal extent, widened to half the space between groups), or -1.
int groupAt(const BarChart& chart, const std::vector<double>& centers, double x);

// What the pie's radii are multiplied by to fit a box: 1 when it fits, less on a short or narrow card.
double pieFit(const PieChart& chart, const QSizeF& box);
void paintPie(QPainter& p, const PieChart& chart, const QRectF& box, const Ink& ink);

// How far two labels may reach into each other and still count as side by side: table cells share
// their borders at fractional pixels.
inline constexpr double kSharedBorder = 3;

// The painters below answer where their axis labels went (the ink of each label shown). A label at
// an end of its axis moves in to stay inside `labelRoom` (empty: the box); labels that would be drawn
// over one another are thinned out.

// Paints groups [first, last] (all when last < 0) and their bottom labels.
// `centers`, when given, are the groups' centres for this box (a long strip keeps them between frames).
std::vector<QRectF> paintBars(QPainter& p, const BarChart& chart, const QRectF& box, const Ink& ink,
                              int first = 0, int last = -1, const std::vector<double>* centers = nullptr,
                              const QRectF& labelRoom = {});
std::vector<QRectF> paintLine(QPainter& p, const LineChart& chart, const QRectF& box, const Ink& ink,
                              const std::vector<int>& touched = {}, const QRectF& labelRoom = {});

// Labels of the sides other than the bars' per-group bottom labels.
std::vector<QRectF> paintAxisLabels(QPainter& p, const Axes& axes, const PlotFrame& frame, const Ink& ink,
                                    bool bottomByValue);

// The tooltip box for something spanning [anchorTop, anchorBottom] at x; returns where it went
// (its outer extent after rotation).
QRectF paintTooltip(QPainter& p, const TooltipSettings& settings, const std::vector<TooltipItem>& items,
                    double x, double anchorTop, double anchorBottom, const QRectF& bounds, const Ink& ink);
QRectF tooltipRect(const TooltipSettings& settings, const std::vector<TooltipItem>& items, double x,
                   double anchorTop, double anchorBottom, const QRectF& bounds);

// The spots a pointer at x touches: the nearest within the threshold, and any at the same x.
std::vector<int> touchedSpots(const LineChart& chart, const PlotFrame& frame, const QPointF& pos);
std::vector<TooltipItem> lineTooltipItems(const LineChart& chart, const std::vector<int>& touched);

// Descriptions part way from a to b (t from 0 to 1); what b has and a lacks grows from nothing.
PieChart lerp(const PieChart& a, const PieChart& b, double t);
BarChart lerp(const BarChart& a, const BarChart& b, double t);
LineChart lerp(const LineChart& a, const LineChart& b, double t);

} // namespace charts
