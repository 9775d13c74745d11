/*
 * Builds the skeleton ink, whose brush is one gradient tied to `area` rather than to each shape,
 * so shapes painted with it share one sweep of light.
 */
#include "charts/render/ink.h"

#include <QLinearGradient>

namespace charts {

Ink Ink::shimmer(const SkeletonLook& look, const QRectF& area, double phase) {
    const double slide = (-0.5 + 2.0 * phase) * area.width();
    const QPointF c = area.center();
    QLinearGradient g(QPointF(area.left() + slide, c.y() - 0.3 * area.height() / 2),
                      QPointF(area.right() + slide, c.y() + 0.3 * area.height() / 2));
    g.setColorAt(0.0, look.base);
    g.setColorAt(0.1, look.base);
    g.setColorAt(0.3, look.highlight);
    g.setColorAt(0.4, look.base);
    g.setColorAt(1.0, look.base);
    // Padding keeps the base colour beyond the gradient's ends as it slides.
    g.setSpread(QGradient::PadSpread);
    Ink ink;
    ink.skeleton = true;
    ink.bone = QBrush(g);
    ink.textRadiusFactor = look.textRadiusFactor;
    return ink;
}

} // namespace charts
