/*
 * Renders an SVG into an off-screen image at the window's pixel density, recolours it with a
 * single tint and paints it centred in the item. The setters only store a value and call update(),
 * which schedules a later paint(); the SVG is loaded anew on each paint.
 */
#include "ui/tinted_svg.h"

#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QSvgRenderer>

TintedSvg::TintedSvg(QQuickItem* parent)
    : QQuickPaintedItem(parent) {}

void TintedSvg::setSource(const QString& source) {
    if (source == mSource)
        return;
    mSource = source;
    update();
    Q_EMIT sourceChanged();
}

void TintedSvg::setColor(const QColor& color) {
    if (color == mColor)
        return;
    mColor = color;
    update();
    Q_EMIT colorChanged();
}

void TintedSvg::paint(QPainter* painter) {
    QSvgRenderer renderer(mSource);
    if (!renderer.isValid() || width() <= 0 || height() <= 0)
        return;
    QSizeF size = renderer.defaultSize();
    size.scale(boundingRect().size(), Qt::KeepAspectRatio);
    const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    QImage image((size * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return;
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        renderer.render(&p);
        // SourceIn takes the colour from the fill and multiplies it by the alpha already drawn, so
        // transparent areas stay empty and smoothed edges stay soft.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(image.rect(), mColor);
    }
    image.setDevicePixelRatio(dpr);
    const QPointF origin((width() - size.width()) / 2, (height() - size.height()) / 2);
    painter->drawImage(QRectF(origin, size), image);
}
