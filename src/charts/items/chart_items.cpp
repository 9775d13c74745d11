#include "charts/items/chart_items.h"

#include "charts/render/chart_painter.h"
#include "charts/render/label_painter.h"
#include "theme/temas.h"

#include <QPainter>
#include <algorithm>

namespace charts {

namespace {

// Touching is judged on the chart as it ends up, not on a frame of its animation.
int touchedGroup(const BarChart& chart, const QRectF& box, const QPointF& pos) {
    if (!chart.touchEnabled || !chart.tooltipItem)
        return -1;
    const PlotFrame f = barFrame(chart, box);
    if (pos.y() < f.plot.top() || pos.y() > f.plot.bottom())
        return -1;
    return groupAt(chart, groupCenters(chart, f.plot.left(), f.plot.width()), pos.x());
}

QRectF paintBarTooltip(QPainter& p, const BarChart& chart, const QRectF& box, int group, const QRectF& bounds,
                       const Ink& ink, const std::vector<double>* knownCenters = nullptr) {
    if (group < 0 || group >= static_cast<int>(chart.groups.size()))
        return {};
    const PlotFrame f = barFrame(chart, box);
    const std::vector<double> own =
        knownCenters ? std::vector<double>{} : groupCenters(chart, f.plot.left(), f.plot.width());
    const std::vector<double>& centers = knownCenters ? *knownCenters : own;
    const BarGroup& g = chart.groups[static_cast<size_t>(group)];
    double top = f.plot.bottom(), bottom = f.plot.bottom();
    for (const BarRod& r : g.rods) {
        top = std::min(top, std::clamp(f.py(std::max(r.fromY, r.toY)), f.plot.top(), f.plot.bottom()));
        bottom = std::max(bottom, std::clamp(f.py(std::min(r.fromY, r.toY)), f.plot.top(), f.plot.bottom()));
    }
    const auto item = chart.tooltipItem(group, 0);
    if (!item)
        return {};
    return paintTooltip(p, chart.tooltip, {*item}, centers[static_cast<size_t>(group)], top, bottom, bounds,
                        ink);
}

QRectF paintLineTooltip(QPainter& p, const LineChart& chart, const QRectF& box,
                        const std::vector<int>& touched, const QRectF& bounds, const Ink& ink) {
    if (touched.empty())
        return {};
    const PlotFrame f = lineFrame(chart, box);
    const std::vector<TooltipItem> items = lineTooltipItems(chart, touched);
    if (items.empty())
        return {};
    double top = f.plot.bottom(), x = 0;
    for (int t : touched) {
        const QPointF s = chart.spots[static_cast<size_t>(t)];
        top = std::min(top, f.py(s.y()));
        x = f.px(s.x());
    }
    return paintTooltip(p, chart.tooltip, items, x, top, top, bounds, ink);
}

int touchedGroupInView(const BarChart& chart, const QRectF& box, const QPointF& pos,
                       const std::vector<double>& centers, int first, int last) {
    if (!chart.touchEnabled || !chart.tooltipItem || first > last)
        return -1;
    const PlotFrame f = barFrame(chart, box);
    if (pos.y() < f.plot.top() || pos.y() > f.plot.bottom())
        return -1;
    int best = -1;
    double bestDistance = 0;
    for (int i = first; i <= last; ++i) {
        const size_t k = static_cast<size_t>(i);
        double reach = groupWidth(chart.groups[k]) / 2 + 4;
        if (centers.size() > 1)
            reach = std::max(
                reach,
                (k + 1 < centers.size() ? centers[k + 1] - centers[k] : centers[k] - centers[k - 1]) / 2);
        const double d = std::abs(pos.x() - centers[k]);
        if (d <= reach && (best < 0 || d < bestDistance)) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

std::vector<int> lineTouch(const LineChart& chart, const QRectF& box, bool has, const QPointF& pos) {
    if (!has || !chart.touchEnabled)
        return {};
    return touchedSpots(chart, lineFrame(chart, box), pos);
}

} // namespace

// ---- pie ---------------------------------------------------------------------------------------

void PieChartItem::setChart(const PieChart& chart) {
    mFrom = mHasChart ? lerp(mFrom, mTo, animationProgress()) : chart;
    const double hole = holeRadius();
    mTo = chart;
    mHasChart = true;
    startChange();
    if (hole != holeRadius())
        Q_EMIT holeRadiusChanged();
}

double PieChartItem::holeRadius() const {
    return mTo.centerRadius * pieFit(mTo, chartBox().size());
}

void PieChartItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    ChartItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        Q_EMIT holeRadiusChanged();
}

void PieChartItem::paintChart(QPainter& p, const Ink& ink, double progress) {
    if (mHasChart)
        paintPie(p, progress >= 1 ? mTo : lerp(mFrom, mTo, progress), chartBox(), ink);
}

// ---- bars --------------------------------------------------------------------------------------

void BarChartItem::setChart(const BarChart& chart) {
    mFrom = mHasChart ? lerp(mFrom, mTo, animationProgress()) : chart;
    mTo = chart;
    mHasChart = true;
    startChange();
}

void BarChartItem::paintChart(QPainter& p, const Ink& ink, double progress) {
    if (!mHasChart)
        return;
    const QRectF box = chartBox();
    setLabelBoxes(paintBars(p, progress >= 1 ? mTo : lerp(mFrom, mTo, progress), box, ink, 0, -1, nullptr,
                            boundingRect()),
                  boundingRect());
    if (hasPointer() && !ink.skeleton)
        setLastTooltipRect(
            paintBarTooltip(p, mTo, box, touchedGroup(mTo, box, pointer()), boundingRect(), ink));
}

// ---- line --------------------------------------------------------------------------------------

void LineChartItem::setChart(const LineChart& chart) {
    mFrom = mHasChart ? lerp(mFrom, mTo, animationProgress()) : chart;
    mTo = chart;
    mHasChart = true;
    startChange();
}

void LineChartItem::paintChart(QPainter& p, const Ink& ink, double progress) {
    if (!mHasChart)
        return;
    const QRectF box = chartBox();
    const std::vector<int> touched =
        ink.skeleton ? std::vector<int>{} : lineTouch(mTo, box, hasPointer(), pointer());
    setLabelBoxes(
        paintLine(p, progress >= 1 ? mTo : lerp(mFrom, mTo, progress), box, ink, touched, boundingRect()),
        boundingRect());
    setLastTooltipRect(paintLineTooltip(p, mTo, box, touched, boundingRect(), ink));
}

// ---- bars and line -------------------------------------------------------------------------------

void StackedChartsItem::setBoth(const BarChart& bars, const LineChart& line) {
    mBarsFrom = mHasChart ? lerp(mBarsFrom, mBars, animationProgress()) : bars;
    mLineFrom = mHasChart ? lerp(mLineFrom, mLine, animationProgress()) : line;
    mBars = bars;
    mLine = line;
    mHasChart = true;
    startChange();
}

void StackedChartsItem::setCharts(const BarLinePair& pair) {
    mFixedWidth = false;
    mInset = 0;
    mSpaceAbove = 0;
    setBoth(pair.bars, pair.line);
}

void StackedChartsItem::setView(const StackedChartsView& view) {
    mFixedWidth = true;
    mViewWidth = view.width;
    mInset = view.lineInset;
    mSpaceAbove = view.spaceAbove;
    setBoth(view.bars, view.line);
}

double StackedChartsItem::contentWidth() const {
    return mFixedWidth ? mViewWidth : width();
}

void StackedChartsItem::paintChart(QPainter& p, const Ink& ink, double progress) {
    if (!mHasChart)
        return;
    const QRectF area = chartBox();
    const double w = mFixedWidth ? mViewWidth : area.width();
    const QRectF box(area.left() - contentX(), area.top() + mSpaceAbove, w,
                     std::max(0.0, area.height() - mSpaceAbove));
    const QRectF lineBox = box.adjusted(mInset, 0, -mInset, 0);
    const QRectF shown = boundingRect();
    p.save();
    p.setClipRect(shown);
    // A strip wider than the item scrolls: its labels keep to the strip, not to the part in view.
    const QRectF labelRoom = box.united(shown);
    std::vector<QRectF> labels = paintBars(p, progress >= 1 ? mBars : lerp(mBarsFrom, mBars, progress), box,
                                           ink, 0, -1, nullptr, labelRoom);
    const std::vector<int> touched =
        ink.skeleton ? std::vector<int>{} : lineTouch(mLine, lineBox, hasPointer(), pointer());
    const std::vector<QRectF> lineLabels = paintLine(
        p, progress >= 1 ? mLine : lerp(mLineFrom, mLine, progress), lineBox, ink, touched, labelRoom);
    labels.insert(labels.end(), lineLabels.begin(), lineLabels.end());
    setLabelBoxes(labels, shown);
    setLastTooltipRect(paintLineTooltip(p, mLine, lineBox, touched, shown, ink));
    p.restore();
}

// ---- products ----------------------------------------------------------------------------------

void ProductsChartItem::setView(const ProductsView& view) {
    mFrom = mHasChart ? lerp(mFrom, mView.chart, animationProgress()) : view.chart;
    mView = view;
    mHasChart = true;
    // The strip's groups do not move relative to each other; work their places out once.
    const PlotFrame f = barFrame(mView.chart, QRectF(0, 0, mView.chartWidth(), 1));
    mCenters = groupCenters(mView.chart, f.plot.left(), f.plot.width());
    mWidest = 0;
    for (const BarGroup& g : mView.chart.groups)
        mWidest = std::max(mWidest, groupWidth(g));
    mScaleWidth = 0;
    for (const LabelView& l : mView.scale)
        mScaleWidth = std::max(mScaleWidth, measureLabel(l).width());
    mScaleWidth = std::ceil(mScaleWidth) + 4;
    startChange();
}

double ProductsChartItem::scaleWidth() const {
    return mScaleWidth;
}

double ProductsChartItem::contentWidth() const {
    return mHasChart ? scaleWidth() + mView.chartWidth() + mView.endSpace : width();
}

void ProductsChartItem::paintChart(QPainter& p, const Ink& ink, double progress) {
    mPainted = {0, -1};
    if (!mHasChart)
        return;
    const double scaleW = scaleWidth();

    // The scale: from top to bottom, spread evenly, right-aligned, leaving room at the bottom.
    const double columnHeight = std::max(0.0, height() - mView.scaleBottomSpace);
    const size_t n = mView.scale.size();
    std::vector<QPolygonF> scaleOutlines;
    for (size_t i = 0; i < n; ++i) {
        const QSizeF s = measureLabel(mView.scale[i]);
        const double step = n > 1 ? (columnHeight - s.height()) / static_cast<double>(n - 1) : 0;
        const QRectF r(scaleW - s.width(), step * static_cast<double>(i), s.width(), s.height());
        paintLabel(p, mView.scale[i], r, ink);
        scaleOutlines.push_back(inkOutline(mView.scale[i], r));
    }

    // The strip. Its scroll offset runs over the groups only: the scale stays put. Groups are
    // painted in strip coordinates (0 at the first group's box) so their places can be reused.
    const QRectF strip(scaleW, 0, std::max(0.0, width() - scaleW), height());
    const double scroll =
        std::min(contentX(), std::max(0.0, mView.chartWidth() + mView.endSpace - strip.width()));
    const double origin = scaleW - scroll;
    const QRectF box(0, 0, mView.chartWidth(), height());
    const bool animating = progress < 1;
    const BarChart animated = animating ? lerp(mFrom, mView.chart, progress) : BarChart{};
    const BarChart& chart = animating ? animated : mView.chart;

    const double margin = std::max(mWidest, mView.groupWidth);
    const double left = strip.left() - origin, right = strip.right() - origin;
    const auto first = std::lower_bound(mCenters.begin(), mCenters.end(), left - margin);
    const auto last = std::upper_bound(mCenters.begin(), mCenters.end(), right + margin);
    const int firstIndex = static_cast<int>(first - mCenters.begin());
    const int lastIndex = static_cast<int>(last - mCenters.begin()) - 1;
    mPainted = {firstIndex, lastIndex};

    p.save();
    p.setClipRect(strip);
    p.translate(origin, 0);
    if (firstIndex <= lastIndex && mCenters.size() == chart.groups.size()) {
        std::vector<QRectF> labels = paintBars(p, chart, box, ink, firstIndex, lastIndex, &mCenters);
        for (QRectF& r : labels)
            r.translate(origin, 0);
        setLabelBoxes(labels, strip);
    } else {
        setLabelBoxes({}, strip);
    }
    std::vector<QPolygonF> outlines = labelOutlines();
    outlines.insert(outlines.end(), scaleOutlines.begin(), scaleOutlines.end());
    setLabelOutlines(std::move(outlines));
    if (hasPointer() && !ink.skeleton && strip.contains(pointer())) {
        const QPointF at = pointer() - QPointF(origin, 0);
        const int g = touchedGroupInView(mView.chart, box, at, mCenters, firstIndex, lastIndex);
        const QRectF tip =
            paintBarTooltip(p, mView.chart, box, g, strip.translated(-origin, 0), ink, &mCenters);
        setLastTooltipRect(tip.isEmpty() ? tip : tip.translated(origin, 0));
        if (g < 0) {
            const QRectF hover =
                paintNameHover(p, at, box, firstIndex, lastIndex, strip.translated(-origin, 0));
            if (!hover.isEmpty())
                setLastTooltipRect(hover.translated(origin, 0));
        }
    }
    p.restore();
}

// The name under the pointer, on size classes whose labels carry a hover text.
QRectF ProductsChartItem::paintNameHover(QPainter& p, const QPointF& at, const QRectF& box, int first,
                                         int last, const QRectF& bounds) {
    const BarChart& chart = mView.chart;
    const PlotFrame f = barFrame(chart, box);
    if (at.y() <= f.plot.bottom() || !chart.axes.bottom.label)
        return {};
    for (int i = first; i <= last; ++i) {
        const size_t k = static_cast<size_t>(i);
        if (std::abs(at.x() - mCenters[k]) > mView.groupWidth / 2)
            continue;
        const LabelView label = chart.axes.bottom.label(chart.groups[k].x);
        if (label.hoverText.isEmpty())
            return {};
        TooltipSettings s;
        s.background = DashboardTemas::forDark(darkTheme()).colorScheme.inverseSurface;
        s.padding = QMarginsF(8, 4, 8, 4);
        s.margin = 8;
        s.maxContentWidth = 240;
        s.fitInsideHorizontally = s.fitInsideVertically = true;
        TextStyle style = DashboardTemas::forDark(darkTheme()).textTheme.bodySmall;
        style.color = DashboardTemas::forDark(darkTheme()).colorScheme.onInverseSurface;
        const TooltipItem item{{TextSpan{label.hoverText, style, {}, {}, false}}, Qt::AlignLeft};
        return paintTooltip(p, s, {item}, at.x(), at.y(), at.y(), bounds, Ink{});
    }
    return {};
}

} // namespace charts
