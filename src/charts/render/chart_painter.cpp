/*
 * Turns chart descriptions into QPainter calls and works out the geometry that goes with them. A
 * bar or line paint first settles a frame, the box less its label strips plus a finite value
 * range, and places everything through it, so hit tests match the picture only when given the same
 * chart and box. Shapes go down first and axis labels after them, and the boxes those labels inked
 * are handed back to the caller. The lerp functions blend two descriptions into an ordinary third
 * one, which the same painters take. Nothing is kept between calls.
 */
#include "charts/render/chart_painter.h"

#include "charts/chart_palette.h"
#include "charts/render/label_painter.h"
#include "common/number_text.h"

#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace charts {

namespace {

// Slack for rounding when values or pixel sums are compared.
constexpr double eps = 1e-9;

// A group's label is narrowed to its room down to this share of its width; past it, labels thin out.
constexpr double kNarrowest = 0.85;
// The least space between two free texts side by side.
constexpr double kTextGap = 4;

// A table cell, or a column of them: drawn with borders that may meet their neighbours'.
bool bordered(const LabelView& v) {
    if (v.kind == LabelView::Kind::box)
        return v.borderWidth > 0 && v.borderColor.isValid();
    if (v.kind != LabelView::Kind::column)
        return false;
    // A column counts only if it has at least one bordered child and no child without borders.
    // Gaps and empties are passed over, so a column of nothing but gaps is not bordered.
    bool any = false;
    for (const LabelView& c : v.children) {
        if (c.kind == LabelView::Kind::gap || c.kind == LabelView::Kind::empty)
            continue;
        if (!bordered(c))
            return false;
        any = true;
    }
    return any;
}

// Leaves a finite range with hi above lo, which the division by its height needs. A lo that is NaN
// or infinite becomes 0, and an inverted range is treated like a flat one: 10 to 3 becomes 10 to
// 11.
void sanitizeRange(double& lo, double& hi) {
    if (!std::isfinite(lo))
        lo = 0;
    if (!std::isfinite(hi))
        hi = lo + 1;
    if (hi - lo <= eps)
        hi = lo + 1; // a flat range has no height to divide
}

// Values from min to max: both ends, and the multiples of the interval between them.
std::vector<double> axisValues(double lo, double hi, double interval) {
    std::vector<double> v;
    // Written as a negation so that a NaN interval is caught as well as zero and negative ones.
    if (!(interval > 0) || !std::isfinite(interval) || hi < lo)
        return v;
    v.push_back(lo);
    // The first multiple above lo: for 0 to 25 by 10, k starts at 1 and the result is 0, 10, 20,
    // 25; for -3 to 7 by 5, k starts at 0 and the result is -3, 0, 5, 7.
    double k = std::floor(lo / interval) + 1;
    // A hundred labels on one side is far past readable; stop there rather than loop on a bad step.
    for (int n = 0; n < 100; ++n, ++k) {
        const double value = k * interval;
        // The slack grows with hi, so that a multiple that rounding puts a hair under hi does not
        // add a second label beside it.
        if (value >= hi - eps * std::max(1.0, std::abs(hi)))
            break;
        if (value > lo + eps)
            v.push_back(value);
    }
    if (hi > lo)
        v.push_back(hi);
    return v;
}

// An invalid colour has nothing to blend, so the other one is used whole for every t.
QColor mix(const QColor& a, const QColor& b, double t) {
    if (!a.isValid())
        return b;
    if (!b.isValid())
        return a;
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t),
                            static_cast<float>(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

double mixd(double a, double b, double t) {
    return a + (b - a) * t;
}

// Blends only when both charts fix the bound. Otherwise b's state holds from the start: its value
// if it has one, or none, in which case the frame takes the bound from the data.
std::optional<double> mixo(const std::optional<double>& a, const std::optional<double>& b, double t) {
    if (a && b)
        return mixd(*a, *b, t);
    return b;
}

// Whether two labels would be drawn over each other; labels that only share a border (the cells of a
// table, placed at fractional pixels) do not.
bool overlaps(const QRectF& a, const QRectF& b) {
    const QRectF both = a.intersected(b);
    return both.width() > kSharedBorder && both.height() > kSharedBorder;
}

// Moves `r` by what brings its ink back inside `box` (an end label sticks out by half its height).
QRectF keptInside(QRectF r, const QRectF& ink, const QRectF& box) {
    if (ink.isEmpty())
        return r;
    // Each direction gets one shift at most and no resizing: ink that sticks out by 6 on the left
    // moves 6 to the right. Ink larger than the box still runs over on one side.
    double dx = 0, dy = 0;
    if (ink.left() < box.left())
        dx = box.left() - ink.left();
    else if (ink.right() > box.right())
        dx = box.right() - ink.right();
    if (ink.top() < box.top())
        dy = box.top() - ink.top();
    else if (ink.bottom() > box.bottom())
        dy = box.bottom() - ink.bottom();
    return r.translated(dx, dy);
}

// A label with its place settled but not yet painted: `area` is the rectangle it is laid out in,
// `ink` what it covers there, which is what clashes are judged by.
struct PlacedLabel {
    LabelView view;
    QRectF area;
    QRectF ink;
};

// Values come in axis order, both ends first and last. The ends always show; a label between them
// shows when it clears the last one shown and the far end, so a crowded axis thins to every second
// label, or every third.
std::vector<QRectF> paintSideLabels(QPainter& p, const AxisSide& side, Qt::Edge edge, const PlotFrame& f,
                                    const Ink& ink, double lo, double hi, double pixels) {
    if (!side.shown || !side.label)
        return {};
    const double interval = side.interval ? *side.interval : niceInterval(hi - lo, pixels);
    // The labels are all placed before the first is painted, since one in the middle has to be
    // checked against the far end.
    std::vector<PlacedLabel> labels;
    for (double value : axisValues(lo, hi, interval)) {
        LabelView view = side.label(value);
        if (view.isEmpty())
            continue;
        const QSizeF s = measureLabel(view, side.reservedSize);
        QRectF r;
        switch (edge) {
        case Qt::LeftEdge:
            // Centred in the reserved strip: with the plot starting at 40, a strip of 40 and a
            // label 20 wide, it runs from 10 to 30.
            r = QRectF(f.plot.left() - side.reservedSize / 2 - s.width() / 2, f.py(value) - s.height() / 2,
                       s.width(), s.height());
            break;
        case Qt::RightEdge:
            r = QRectF(f.plot.right() + side.reservedSize / 2 - s.width() / 2, f.py(value) - s.height() / 2,
                       s.width(), s.height());
            break;
        case Qt::BottomEdge:
            r = QRectF(f.px(value) - s.width() / 2, f.plot.bottom(), s.width(), s.height());
            break;
        case Qt::TopEdge:
            r = QRectF(f.px(value) - s.width() / 2, f.plot.top() - s.height(), s.width(), s.height());
            break;
        }
        r = keptInside(r, inkRect(view, r, side.reservedSize), f.labelRoom.isEmpty() ? f.box : f.labelRoom);
        // Worked out again after the shift, and before the view is moved into the list.
        const QRectF where = inkRect(view, r, side.reservedSize);
        labels.push_back({std::move(view), r, where});
    }
    // Cells may meet at their borders; free texts keep a gap, or they read as one.
    auto clash = [](const PlacedLabel& a, const PlacedLabel& b) {
        if (bordered(a.view) && bordered(b.view))
            return overlaps(a.ink, b.ink);
        // Growing one of the two by 2 pixels at each side and 1 above and below is what asks for
        // space between them. Labels without ink never clash.
        return !a.ink.isEmpty() && !b.ink.isEmpty() &&
               a.ink.adjusted(-kTextGap / 2, -1, kTextGap / 2, 1).intersects(b.ink);
    };
    // These point into `labels`, which must not grow from here on.
    std::vector<const PlacedLabel*> shown;
    for (size_t i = 0; i < labels.size(); ++i) {
        const PlacedLabel& l = labels[i];
        const bool end = i == 0 || i + 1 == labels.size();
        if (!shown.empty() && clash(l, *shown.back())) {
            // A label in the middle gives way to the one shown before it. Those that got through
            // have also cleared the far end, so what the far end meets here is the first end, and
            // on an axis too short for both only the far end remains.
            if (!end)
                continue;
            shown.pop_back(); // the far end wins over the one before it
            if (!shown.empty() && clash(l, *shown.back()))
                continue;
        }
        if (!end && clash(l, labels.back()))
            continue;
        shown.push_back(&l);
    }
    std::vector<QRectF> boxes;
    for (const PlacedLabel* l : shown) {
        paintLabel(p, l->view, l->area, ink, side.reservedSize);
        if (!l->ink.isEmpty())
            boxes.push_back(l->ink);
    }
    return boxes;
}

} // namespace

// Picks a round step. A range of 100 over 200 pixels at 40 apart gives count 5, raw 20 and power
// 10, and of 10, 20, 25, 50 and 100 the nearest is 20. Nearest can mean smaller: a raw step of 14
// gives 10, so labels may come closer than minPixels and are thinned when painted. An empty range
// or no pixels gives 1.
double niceInterval(double range, double pixels, double minPixels) {
    if (!(range > 0) || !(pixels > 0))
        return 1;
    // As many labels as fit at about minPixels apart, rounded to the nearest 1, 2, 2.5 or 5 step.
    const double count = std::max(1.0, std::floor(pixels / minPixels));
    const double raw = range / count;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    double best = power;
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (std::abs(m * power - raw) < std::abs(best - raw))
            best = m * power;
    return best;
}

// What the label strips leave of the box; a side that is not shown takes no room even if it has a
// size.
QRectF plotRect(const Axes& a, const QRectF& box) {
    auto reserve = [](const AxisSide& s) {
        return s.shown ? s.reservedSize : 0.0;
    };
    return box.adjusted(reserve(a.left), reserve(a.top), -reserve(a.right), -reserve(a.bottom));
}

PlotFrame barFrame(const BarChart& chart, const QRectF& box) {
    PlotFrame f;
    f.box = box;
    f.plot = plotRect(chart.axes, box);
    double lo = 0, hi = 0;
    bool any = false;
    // The rods are scanned only when a bound is missing. Both ends of a rod count, so rods from 0
    // to 30 and from 0 to -10 give -10 to 30. The first rod seeds the range, so zero is not added
    // by itself.
    if (!chart.minY || !chart.maxY)
        for (const BarGroup& g : chart.groups)
            for (const BarRod& r : g.rods) {
                lo = any ? std::min({lo, r.fromY, r.toY}) : std::min(r.fromY, r.toY);
                hi = any ? std::max({hi, r.fromY, r.toY}) : std::max(r.fromY, r.toY);
                any = true;
            }
    // A fixed bound wins over the scanned one, each on its own. With neither rods nor fixed bounds
    // this is 0 to 0, which then becomes 0 to 1.
    f.minY = chart.minY.value_or(lo);
    f.maxY = chart.maxY.value_or(hi);
    sanitizeRange(f.minY, f.maxY);
    f.minX = 0;
    // Along x a bar chart counts its groups, and at least one, so that the range is never empty.
    f.maxX = std::max<double>(1, static_cast<double>(chart.groups.size()));
    return f;
}

PlotFrame lineFrame(const LineChart& chart, const QRectF& box) {
    PlotFrame f;
    f.box = box;
    f.plot = plotRect(chart.axes, box);
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    for (size_t i = 0; i < chart.spots.size(); ++i) {
        const QPointF& s = chart.spots[i];
        // The first spot seeds all the limits; starting from 0 would stretch the range of data
        // that lies far from zero.
        x0 = i ? std::min(x0, s.x()) : s.x();
        x1 = i ? std::max(x1, s.x()) : s.x();
        y0 = i ? std::min(y0, s.y()) : s.y();
        y1 = i ? std::max(y1, s.y()) : s.y();
    }
    f.minX = chart.minX.value_or(x0);
    f.maxX = chart.maxX.value_or(x1);
    f.minY = chart.minY.value_or(y0);
    f.maxY = chart.maxY.value_or(y1);
    sanitizeRange(f.minX, f.maxX);
    sanitizeRange(f.minY, f.maxY);
    return f;
}

// Spaces lie between rods only: two rods of 8 with a space of 4 make 20. paintBars steps through
// the rods by the same sum, so the two have to change together.
double groupWidth(const BarGroup& g) {
    double w = 0;
    for (const BarRod& r : g.rods)
        w += r.width;
    if (g.rods.size() > 1)
        w += g.barsSpace * static_cast<double>(g.rods.size() - 1);
    return w;
}

// Gives one centre per group, in the order of the groups and in the same coordinates as `left`.
std::vector<double> groupCenters(const BarChart& chart, double left, double width) {
    const size_t n = chart.groups.size();
    std::vector<double> c(n);
    if (n == 0)
        return c;
    double sum = 0;
    for (const BarGroup& g : chart.groups)
        sum += groupWidth(g);
    BarChart::Alignment alignment = chart.alignment;
    // Groups that would run past the right edge at the asked spacing are spread evenly instead.
    if (alignment == BarChart::Alignment::start &&
        sum + chart.groupsSpace * static_cast<double>(n - 1) > width + eps)
        alignment = BarChart::Alignment::spaceEvenly;
    switch (alignment) {
    // Each group follows the last at the fixed spacing: two groups 20 wide and 10 apart, starting
    // from 0, have their centres at 10 and 40.
    case BarChart::Alignment::start: {
        double x = left;
        for (size_t i = 0; i < n; ++i) {
            const double w = groupWidth(chart.groups[i]);
            c[i] = x + w / 2;
            x += w + chart.groupsSpace;
        }
        break;
    }
    case BarChart::Alignment::spaceAround: {
        // Half a gap at both ends and a whole one between groups: two groups of 20 in a width of
        // 100 get (100 - 40) / 4 = 15, so the centres are 25 and 75.
        const double each = (width - sum) / (2.0 * static_cast<double>(n));
        double x = left;
        for (size_t i = 0; i < n; ++i) {
            const double w = groupWidth(chart.groups[i]);
            c[i] = x + each + w / 2;
            x += 2 * each + w;
        }
        break;
    }
    case BarChart::Alignment::spaceEvenly: {
        // The same gap at the ends as between groups: two groups of 20 in 100 get 60 / 3 = 20, and
        // centres 30 and 70. Groups wider in sum than the room make the gap negative and overlap.
        const double each = (width - sum) / static_cast<double>(n + 1);
        double x = left + each;
        for (size_t i = 0; i < n; ++i) {
            const double w = groupWidth(chart.groups[i]);
            c[i] = x + w / 2;
            x += w + each;
        }
        break;
    }
    }
    return c;
}

// Returns the group nearest to x, or -1 when x is out of reach of them all. `centers` must belong
// to this chart, as both are read by the same index.
int groupAt(const BarChart& chart, const std::vector<double>& centers, double x) {
    int best = -1;
    double bestDistance = 0;
    for (size_t i = 0; i < centers.size(); ++i) {
        const double half = groupWidth(chart.groups[i]) / 2;
        double reach = half + 4;
        if (centers.size() > 1) {
            const double neighbour =
                i + 1 < centers.size() ? centers[i + 1] - centers[i] : centers[i] - centers[i - 1];
            // A group reaches 4 pixels past its rods, or half the way to its neighbour if that is
            // more. With centres 10 and 40 and groups 20 wide the reach is max(14, 15) = 15, so x
            // = 24 finds the first group and x = 56 finds none. At equal distance the earlier
            // group wins.
            reach = std::max(reach, std::abs(neighbour) / 2);
        }
        const double d = std::abs(x - centers[i]);
        if (d <= reach && (best < 0 || d < bestDistance)) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

// The factor that brings the farthest-reaching section inside the box; it never enlarges. A hole
// of 60 and a section of 30 reach 90, so in a box of 200 by 120 the factor is 60 / 90 and the hole
// is painted with a radius of 40.
double pieFit(const PieChart& chart, const QSizeF& box) {
    double outer = 0;
    for (const PieSection& s : chart.sections)
        outer = std::max(outer, std::max(0.0, chart.centerRadius) + std::max(0.0, s.radius));
    const double room = std::min(box.width(), box.height()) / 2;
    // A box with no size gives 1 rather than a factor of 0.
    if (!(outer > room) || !(room > 0))
        return 1;
    return room / outer;
}

void paintPie(QPainter& p, const PieChart& chart, const QRectF& box, const Ink& ink) {
    const double fit = pieFit(chart, box.size());
    // Negative values count as nothing, here and in the sweep, so that the slices add up to 360
    // degrees: values 1 and 3 give 90 and 270.
    double sum = 0;
    for (const PieSection& s : chart.sections)
        sum += std::max(0.0, s.value);
    if (sum <= 0)
        return; // nothing sold: no slice has a size
    const QPointF c = box.center();
    double angle = 0; // degrees clockwise from three o'clock
    p.setPen(Qt::NoPen);
    for (const PieSection& s : chart.sections) {
        const double sweep = std::max(0.0, s.value) / sum * 360.0;
        if (sweep <= 0)
            continue;
        const double inner = std::max(0.0, chart.centerRadius) * fit;
        const double outer = inner + std::max(0.0, s.radius) * fit;
        QPainterPath path;
        const QRectF outerRect(c.x() - outer, c.y() - outer, 2 * outer, 2 * outer);
        // Qt counts angles anticlockwise; the pie runs clockwise.
        path.arcMoveTo(outerRect, -angle);
        path.arcTo(outerRect, -angle, -sweep);
        if (inner > 0) {
            const QRectF innerRect(c.x() - inner, c.y() - inner, 2 * inner, 2 * inner);
            // Back along the hole in the other direction, from the angle where the outer arc
            // ended. arcTo adds the straight edge between the two arcs, and closing the path adds
            // the other one.
            path.arcTo(innerRect, -(angle + sweep), sweep);
        } else {
            path.lineTo(c);
        }
        path.closeSubpath();
        p.setBrush(ink.brush(s.color));
        p.drawPath(path);
        angle += sweep;
    }
}

// Left and right are labelled by the y range, top and bottom by the x range. Bars pass false for
// the bottom, because those labels belong to groups and paintBars places them itself.
std::vector<QRectF> paintAxisLabels(QPainter& p, const Axes& axes, const PlotFrame& f, const Ink& ink,
                                    bool bottomByValue) {
    std::vector<QRectF> boxes;
    auto add = [&boxes](std::vector<QRectF> more) {
        boxes.insert(boxes.end(), more.begin(), more.end());
    };
    add(paintSideLabels(p, axes.left, Qt::LeftEdge, f, ink, f.minY, f.maxY, f.plot.height()));
    add(paintSideLabels(p, axes.right, Qt::RightEdge, f, ink, f.minY, f.maxY, f.plot.height()));
    add(paintSideLabels(p, axes.top, Qt::TopEdge, f, ink, f.minX, f.maxX, f.plot.width()));
    if (bottomByValue)
        add(paintSideLabels(p, axes.bottom, Qt::BottomEdge, f, ink, f.minX, f.maxX, f.plot.width()));
    return boxes;
}

// Paints the rods of groups `first` to `last`, then the labels. A negative `last` means up to the
// final group. Centres passed in must cover all the chart's groups, not just the painted ones, as
// they are indexed by group number; without them they are worked out from the plot.
std::vector<QRectF> paintBars(QPainter& p, const BarChart& chart, const QRectF& box, const Ink& ink,
                              int first, int last, const std::vector<double>* knownCenters,
                              const QRectF& labelRoom) {
    PlotFrame f = barFrame(chart, box);
    f.labelRoom = labelRoom;
    const std::vector<double> own =
        knownCenters ? std::vector<double>{} : groupCenters(chart, f.plot.left(), f.plot.width());
    const std::vector<double>& centers = knownCenters ? *knownCenters : own;
    const int n = static_cast<int>(chart.groups.size());
    first = std::max(first, 0);
    last = last < 0 ? n - 1 : std::min(last, n - 1);
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = first; i <= last; ++i) {
        const BarGroup& g = chart.groups[static_cast<size_t>(i)];
        double x = centers[static_cast<size_t>(i)] - groupWidth(g) / 2;
        for (const BarRod& r : g.rods) {
            // Rods are cut off at the plot's edges. One that lies wholly outside has no height
            // left and is not drawn, but it still takes up its width.
            const double y0 = std::clamp(f.py(r.fromY), f.plot.top(), f.plot.bottom());
            const double y1 = std::clamp(f.py(r.toY), f.plot.top(), f.plot.bottom());
            const QRectF rect(x, std::min(y0, y1), r.width, std::abs(y1 - y0));
            if (rect.height() > 0) {
                p.setBrush(ink.brush(r.color));
                if (r.cornerRadius > 0)
                    p.drawRoundedRect(rect, r.cornerRadius, r.cornerRadius);
                else
                    p.drawRect(rect);
            }
            x += r.width + g.barsSpace;
        }
    }
    p.restore();
    std::vector<QRectF> boxes = paintAxisLabels(p, chart.axes, f, ink, false);
    const AxisSide& bottom = chart.axes.bottom;
    if (bottom.shown && bottom.label) {
        // The room between neighbouring groups: a label a little wider than that (a table's cell) is
        // narrowed to it rather than left out.
        double room = 0;
        // The smallest gap is taken over all the centres, not just the painted ones, so the room
        // does not change with `first` and `last`. With one group it stays 0 and nothing is
        // narrowed.
        for (size_t i = 1; i < centers.size(); ++i) {
            const double gap = centers[i] - centers[i - 1];
            room = room > 0 ? std::min(room, gap) : gap;
        }
        QRectF previous;
        for (int i = first; i <= last; ++i) {
            const LabelView view = bottom.label(chart.groups[static_cast<size_t>(i)].x);
            if (view.isEmpty())
                continue;
            const QSizeF s = measureLabel(view, bottom.reservedSize);
            const double cx = centers[static_cast<size_t>(i)];
            const QRectF r(cx - s.width() / 2, f.plot.bottom(), s.width(), s.height());
            QRectF where = inkRect(view, r, bottom.reservedSize);
            // Cells may meet at their borders; free texts keep a gap, or they read as one word.
            const bool cell = bordered(view);
            const double fits = cell ? room + kSharedBorder : room - kTextGap;
            // With centres 40 apart a free text has 36 pixels: ink 40 wide is narrowed to 0.9,
            // while ink 45 wide would need 0.8, which is below the limit, so it keeps its width
            // and may be left out instead.
            const double narrowed =
                room > 0 && where.width() > fits ? (cell ? room : room - kTextGap) / where.width() : 1;
            // Shrinks the box about cx just as the painter is scaled below, because clashes have
            // to be judged by what is painted.
            if (narrowed < 1 && narrowed >= kNarrowest)
                where = QRectF(cx - (cx - where.left()) * narrowed, where.top(), where.width() * narrowed,
                               where.height());
            // A group's label that would still run into the one before is left out.
            if (cell ? overlaps(where, previous)
                     : !previous.isEmpty() && where.adjusted(-kTextGap, 0, 0, 0).intersects(previous))
                continue;
            p.save();
            if (narrowed < 1 && narrowed >= kNarrowest) {
                // Scales x about the group's centre, so the label stays under its bars and keeps
                // its height.
                p.translate(cx, 0);
                p.scale(narrowed, 1);
                p.translate(-cx, 0);
            }
            paintLabel(p, view, r, ink, bottom.reservedSize);
            p.restore();
            if (!where.isEmpty()) {
                boxes.push_back(where);
                previous = where;
            }
        }
    }
    return boxes;
}

namespace {

// Joins the points in order. On a curve, the handles on both sides of an inner point lie along the
// direction from the point before it to the point after, so the pieces meet without a corner. A
// smoothness of 0 puts the handles on the points themselves, which gives straight lines.
QPainterPath linePath(const std::vector<QPointF>& pts, bool curved, double smoothness) {
    QPainterPath path;
    if (pts.empty())
        return path;
    path.moveTo(pts[0]);
    QPointF temp(0, 0);
    for (size_t i = 1; i < pts.size(); ++i) {
        const QPointF& current = pts[i];
        const QPointF& previous = pts[i - 1];
        if (!curved) {
            path.lineTo(current);
            continue;
        }
        const QPointF next = i + 1 < pts.size() ? pts[i + 1] : current;
        const QPointF c1 = previous + temp;
        // With points (0,0), (10,10), (20,0) and smoothness 0.5, temp at the middle point is
        // (5,0): the curve comes in through (5,10) and the next piece leaves through (15,10). c1
        // needs the old temp, so it has to be taken before this line.
        temp = (next - previous) / 2 * smoothness;
        const QPointF c2 = current - temp;
        path.cubicTo(c1, c2, current);
    }
    return path;
}

} // namespace

// Paints from back to front: the fill, the lines down from the spots, the touch lines, the line
// itself, the dots, the touched dots, then the axis labels. Later steps cover earlier ones, so
// changing the order changes the picture.
std::vector<QRectF> paintLine(QPainter& p, const LineChart& chart, const QRectF& box, const Ink& ink,
                              const std::vector<int>& touched, const QRectF& labelRoom) {
    PlotFrame f = lineFrame(chart, box);
    f.labelRoom = labelRoom;
    std::vector<QPointF> pts;
    pts.reserve(chart.spots.size());
    for (const QPointF& s : chart.spots)
        pts.emplace_back(f.px(s.x()), f.py(s.y()));
    const QPainterPath path = linePath(pts, chart.curved, chart.smoothness);

    p.save();
    if (chart.fillBelow && !pts.empty()) {
        QPainterPath area = path;
        // The fill goes down to the bottom of the plot, not to the value zero.
        area.lineTo(pts.back().x(), f.plot.bottom());
        area.lineTo(pts.front().x(), f.plot.bottom());
        area.closeSubpath();
        // The gradient spans the plot rather than the line, so a low line shows only the lower
        // part of it.
        QLinearGradient g(QPointF(0, f.plot.top()), QPointF(0, f.plot.bottom()));
        g.setColorAt(0, chart.fillTop);
        g.setColorAt(1, chart.fillBottom);
        p.setPen(Qt::NoPen);
        p.setBrush(ink.skeleton ? ink.bone : QBrush(g));
        p.drawPath(area);
    }
    if (chart.spotLines) {
        p.setPen(ink.pen(chart.spotLineColor, chart.spotLineWidth));
        for (const QPointF& pt : pts)
            p.drawLine(pt, QPointF(pt.x(), f.plot.bottom()));
    }
    for (int t : touched) {
        // An index past the spots is skipped, so a touch list made for a longer chart does not
        // read outside the points.
        if (!chart.showTouchIndicator || t < 0 || t >= static_cast<int>(pts.size()))
            continue;
        p.setPen(ink.pen(chart.color, 4));
        p.drawLine(pts[static_cast<size_t>(t)], QPointF(pts[static_cast<size_t>(t)].x(), f.plot.bottom()));
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(ink.pen(chart.color, chart.width, chart.roundCap ? Qt::RoundCap : Qt::FlatCap));
    p.drawPath(path);
    if (chart.dots.show) {
        for (const QPointF& pt : pts) {
            p.setBrush(ink.brush(chart.dots.fill));
            p.setPen(chart.dots.strokeWidth > 0 ? ink.pen(chart.dots.stroke, chart.dots.strokeWidth)
                                                : QPen(Qt::NoPen));
            p.drawEllipse(pt, chart.dots.radius, chart.dots.radius);
        }
    }
    for (int t : touched) {
        if (!chart.showTouchIndicator || t < 0 || t >= static_cast<int>(pts.size()))
            continue;
        p.setBrush(ink.brush(chart.color));
        p.setPen(ink.pen(chart.dots.stroke.isValid() ? chart.dots.stroke : chart.color, 2));
        p.drawEllipse(pts[static_cast<size_t>(t)], 8, 8);
    }
    p.restore();
    return paintAxisLabels(p, chart.axes, f, ink, true);
}

// Finds the spots nearest to the pointer by horizontal distance alone; its height does not matter.
// Nothing within the threshold gives an empty list.
std::vector<int> touchedSpots(const LineChart& chart, const PlotFrame& f, const QPointF& pos) {
    std::vector<int> out;
    double best = chart.touchThreshold;
    for (size_t i = 0; i < chart.spots.size(); ++i) {
        const double d = std::abs(f.px(chart.spots[i].x()) - pos.x());
        if (d <= best + eps) {
            // A closer spot throws out those found before, and one just as close joins them. With
            // spots at 100 and 140, a threshold of 30 and the pointer at 120, both are 20 away and
            // both are returned.
            if (d < best - eps)
                out.clear();
            best = d;
            out.push_back(static_cast<int>(i));
        }
    }
    return out;
}

// `touched` must hold valid indexes into the spots, because the built-in tooltip reads them
// directly.
std::vector<TooltipItem> lineTooltipItems(const LineChart& chart, const std::vector<int>& touched) {
    std::vector<TooltipItem> items;
    if (chart.tooltipItems) {
        // The chart's own function may give no item for an entry, and such entries are dropped
        // here.
        for (const auto& item : chart.tooltipItems(touched))
            if (item)
                items.push_back(*item);
        return items;
    }
    // The chart's own tooltip: each touched value in white.
    for (int t : touched) {
        TextStyle style;
        style.color = QColor::fromRgba(palette::white);
        style.size = 12;
        items.push_back(TooltipItem{
            {TextSpan{decimalText(chart.spots[static_cast<size_t>(t)].y()), style, {}, {}, false}},
            Qt::AlignHCenter});
    }
    return items;
}

// Gives the upright rectangle the tooltip takes up, centred on x and placed above or below the
// anchor.
QRectF tooltipRect(const TooltipSettings& s, const std::vector<TooltipItem>& items, double x,
                   double anchorTop, double anchorBottom, const QRectF& bounds) {
    const QSizeF content = measureTooltipItems(items, s.maxContentWidth);
    QSizeF size(content.width() + s.padding.left() + s.padding.right(),
                content.height() + s.padding.top() + s.padding.bottom());
    // Turns of 90, 270 and -90 degrees all come to 90 here, and then width and height change
    // places. Other angles keep the unturned size.
    const double r = std::fmod(std::abs(s.rotation), 180.0);
    if (std::abs(r - 90) < 1)
        size.transpose();
    double top;
    switch (s.direction) {
    case TooltipSettings::Direction::above:
        top = anchorTop - s.margin - size.height();
        break;
    case TooltipSettings::Direction::below:
        top = anchorBottom + s.margin;
        break;
    case TooltipSettings::Direction::automatic:
    default:
        top = anchorTop - s.margin - size.height();
        // With the anchor's top at 20, a margin of 8 and a height of 30 the tooltip would start at
        // -18, so in bounds that start at 0 it goes below the anchor.
        if (top < bounds.top())
            top = anchorBottom + s.margin;
        break;
    }
    double left = x - size.width() / 2;
    // The inner max keeps the upper limit from falling under the lower one, which std::clamp does
    // not allow. A tooltip wider than the bounds then starts at their left edge.
    if (s.fitInsideHorizontally)
        left = std::clamp(left, bounds.left(), std::max(bounds.left(), bounds.right() - size.width()));
    if (s.fitInsideVertically)
        top = std::clamp(top, bounds.top(), std::max(bounds.top(), bounds.bottom() - size.height()));
    return QRectF(QPointF(left, top), size);
}

QRectF paintTooltip(QPainter& p, const TooltipSettings& s, const std::vector<TooltipItem>& items, double x,
                    double anchorTop, double anchorBottom, const QRectF& bounds, const Ink& ink) {
    if (items.empty())
        return {};
    const QRectF outer = tooltipRect(s, items, x, anchorTop, anchorBottom, bounds);
    // The box is drawn in its unturned size around the centre of `outer`, and the painter does the
    // turning. The content is therefore measured again, as the sides of `outer` may have been
    // swapped.
    const QSizeF content = measureTooltipItems(items, s.maxContentWidth);
    const QSizeF boxSize(content.width() + s.padding.left() + s.padding.right(),
                         content.height() + s.padding.top() + s.padding.bottom());
    p.save();
    p.translate(outer.center());
    p.rotate(s.rotation);
    const QRectF box(-boxSize.width() / 2, -boxSize.height() / 2, boxSize.width(), boxSize.height());
    p.setBrush(ink.brush(s.background));
    p.setPen(s.borderWidth > 0 && s.borderColor.isValid() ? ink.pen(s.borderColor, s.borderWidth)
                                                          : QPen(Qt::NoPen));
    p.drawRoundedRect(box, s.radius, s.radius);
    paintTooltipItems(p, items, box.marginsRemoved(s.padding), s.maxContentWidth, ink);
    p.restore();
    return outer;
}

PieChart lerp(const PieChart& a, const PieChart& b, double t) {
    // What is not blended below comes from b at once, and so does the number of sections: those
    // that only a has vanish at the first step.
    PieChart r = b;
    for (size_t i = 0; i < r.sections.size(); ++i) {
        // A section new in b starts with value 0 in its own colour and radius, so its slice opens
        // from nothing.
        const PieSection from =
            i < a.sections.size() ? a.sections[i] : PieSection{0, b.sections[i].color, b.sections[i].radius};
        r.sections[i].value = mixd(from.value, b.sections[i].value, t);
        r.sections[i].radius = mixd(from.radius, b.sections[i].radius, t);
        r.sections[i].color = mix(from.color, b.sections[i].color, t);
    }
    r.centerRadius = mixd(a.centerRadius, b.centerRadius, t);
    return r;
}

BarChart lerp(const BarChart& a, const BarChart& b, double t) {
    BarChart r = b;
    for (size_t i = 0; i < r.groups.size(); ++i) {
        for (size_t j = 0; j < r.groups[i].rods.size(); ++j) {
            BarRod& rod = r.groups[i].rods[j];
            const BarRod* from =
                i < a.groups.size() && j < a.groups[i].rods.size() ? &a.groups[i].rods[j] : nullptr;
            // A new rod starts with both ends at its own base and grows from there: one from 0 to
            // 30 reaches 15 at t = 0.5. The copy has to be made before the rod's fields are
            // overwritten.
            const BarRod start =
                from ? *from : BarRod{rod.fromY, rod.fromY, rod.width, rod.color, rod.cornerRadius};
            rod.fromY = mixd(start.fromY, rod.fromY, t);
            rod.toY = mixd(start.toY, rod.toY, t);
            rod.width = mixd(start.width, rod.width, t);
            rod.color = mix(start.color, rod.color, t);
        }
    }
    // The scale moves along with the rods; a bound that is not fixed in both charts follows b at
    // once.
    r.minY = mixo(a.minY, b.minY, t);
    r.maxY = mixo(a.maxY, b.maxY, t);
    return r;
}

LineChart lerp(const LineChart& a, const LineChart& b, double t) {
    LineChart r = b;
    for (size_t i = 0; i < r.spots.size(); ++i) {
        // A new spot starts at its own x and at the height of a's last spot, or at 0 if a has
        // none: going from 5 to 9, it is at 7 when t = 0.5.
        const QPointF from = i < a.spots.size()
                                 ? a.spots[i]
                                 : QPointF(b.spots[i].x(), a.spots.empty() ? 0 : a.spots.back().y());
        r.spots[i] = QPointF(mixd(from.x(), b.spots[i].x(), t), mixd(from.y(), b.spots[i].y(), t));
    }
    r.minY = mixo(a.minY, b.minY, t);
    r.maxY = mixo(a.maxY, b.maxY, t);
    r.minX = mixo(a.minX, b.minX, t);
    r.maxX = mixo(a.maxX, b.maxX, t);
    return r;
}

} // namespace charts
