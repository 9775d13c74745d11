#include "charts/items/chart_item.h"

#include "charts/items/shimmer_clock.h"
#include "theme/temas.h"

#include <QPainter>
#include <cmath>
#include <QQuickWindow>

namespace charts {

ChartItem::ChartItem(QQuickItem* parent)
    : QQuickPaintedItem(parent) {
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAntialiasing(true);
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    m_animation.setEasingCurve(QEasingCurve::Linear);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_progress = v.toDouble();
        update();
    });
}

ChartItem::~ChartItem() {
    ShimmerClock::instance().unwatch(this);
}

void ChartItem::setSkeleton(bool on) {
    if (m_skeleton == on)
        return;
    m_skeleton = on;
    updateShimmerWatch();
    update();
    Q_EMIT skeletonChanged();
}

void ChartItem::setDarkTheme(bool dark) {
    if (m_dark == dark)
        return;
    m_dark = dark;
    update();
    Q_EMIT darkThemeChanged();
}

void ChartItem::setContentX(double x) {
    x = std::clamp(x, 0.0, std::max(0.0, contentWidth() - width()));
    if (qFuzzyCompare(x + 1, m_contentX + 1))
        return;
    m_contentX = x;
    update();
    Q_EMIT contentXChanged();
}

void ChartItem::startChange() {
    m_animation.stop();
    if (m_duration <= 0 || !window()) {
        m_progress = 1;
    } else {
        m_progress = 0;
        m_animation.setDuration(m_duration);
        m_animation.start();
    }
    setContentX(m_contentX);
    Q_EMIT contentWidthChanged();
    update();
}

void ChartItem::pointAt(const QPointF& pos) {
    m_hasPointer = true;
    m_pointer = pos;
    pointerMoved();
    update();
}

void ChartItem::clearPointer() {
    m_hasPointer = false;
    m_lastTooltip = {};
    pointerMoved();
    update();
}

void ChartItem::paint(QPainter* painter) {
    ++m_paints;
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    Ink ink;
    if (m_skeleton)
        ink = Ink::shimmer(DashboardTemas::forDark(m_dark).skeleton, boundingRect(),
                           ShimmerClock::instance().phase());
    m_lastTooltip = {};
    paintChart(*painter, ink, m_progress);
}

void ChartItem::hoverMoveEvent(QHoverEvent* e) {
    if (!m_skeleton)
        pointAt(e->position());
}

void ChartItem::hoverLeaveEvent(QHoverEvent*) {
    clearPointer();
}

void ChartItem::mousePressEvent(QMouseEvent* e) {
    m_dragging = true;
    m_dragStart = e->position();
    m_dragStartX = m_contentX;
    if (!m_skeleton)
        pointAt(e->position());
    e->accept();
}

void ChartItem::mouseMoveEvent(QMouseEvent* e) {
    // Only a drag along the chart's own axis scrolls it; one across it is left to the page around,
    // which takes the press over once it moves far enough.
    const QPointF moved = e->position() - m_dragStart;
    if (m_dragging && contentWidth() > width() && (keepMouseGrab() || std::abs(moved.x()) > std::abs(moved.y()))) {
        setContentX(m_dragStartX - moved.x());
        setKeepMouseGrab(true);
    }
    if (!m_skeleton)
        pointAt(e->position());
}

void ChartItem::mouseReleaseEvent(QMouseEvent*) {
    m_dragging = false;
    setKeepMouseGrab(false);
}

void ChartItem::wheelEvent(QWheelEvent* e) {
    // The turn in the chart's own frame: a chart turned a quarter turn scrolls with the plain wheel.
    const QPointF delta = mapFromScene(QPointF(e->angleDelta())) - mapFromScene(QPointF(0, 0));
    const double before = m_contentX;
    if (contentWidth() > width() && std::abs(delta.x()) > std::abs(delta.y()))
        setContentX(m_contentX - delta.x() / 120.0 * 60.0);
    // Across the chart, or past its end, the turn goes on to the page around it.
    if (m_contentX == before) {
        e->ignore();
        return;
    }
    if (m_hasPointer)
        pointerMoved();
    e->accept();
}

void ChartItem::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickPaintedItem::itemChange(change, data);
    if (change == ItemVisibleHasChanged || change == ItemSceneChange)
        updateShimmerWatch();
}

std::vector<QRectF> ChartItem::labelBoxes() const {
    std::vector<QRectF> boxes;
    for (const QPolygonF& outline : m_labelOutlines)
        boxes.push_back(outline.boundingRect());
    return boxes;
}

void ChartItem::setLabelBoxes(const std::vector<QRectF>& boxes, const QRectF& shown) {
    m_labelOutlines.clear();
    for (const QRectF& r : boxes) {
        const QRectF inView = r.intersected(shown);
        if (!inView.isEmpty())
            m_labelOutlines.push_back(QPolygonF(inView));
    }
}

void ChartItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        setContentX(m_contentX);
        Q_EMIT contentWidthChanged();
    }
    if (m_skeleton)
        ShimmerClock::instance().reconsider();
}

void ChartItem::updateShimmerWatch() {
    if (m_skeleton && window())
        ShimmerClock::instance().watch(this);
    else
        ShimmerClock::instance().unwatch(this);
}

} // namespace charts
