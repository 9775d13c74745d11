#pragma once

#include "theme/temas.h"

#include <QBrush>
#include <QPen>

namespace charts {

// How a chart puts its shapes and texts down: in their own colours, or, while the data loads, all
// as bones filled with the shimmer (texts become rounded bars of their size).
struct Ink {
    bool skeleton = false;
    QBrush bone;
    double textRadiusFactor = 0.2;

    QBrush brush(const QColor& c) const { return skeleton ? bone : QBrush(c); }
    QPen pen(const QColor& c, double width, Qt::PenCapStyle cap = Qt::FlatCap) const {
        QPen p(brush(c), width, Qt::SolidLine, cap, Qt::RoundJoin);
        return p;
    }

    // The shimmer across `area` at `phase` (0..1 of its period): base, highlight, base, running from
    // the start edge a little above the middle to the end edge a little below it, and sliding from
    // -0.5 to 1.5 of the width in one period.
    static Ink shimmer(const SkeletonLook& look, const QRectF& area, double phase);
};

} // namespace charts
