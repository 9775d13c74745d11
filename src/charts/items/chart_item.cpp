#include "charts/items/chart_item.h"

#include "charts/items/shimmer_clock.h"
#include "theme/temas.h"

#include <QPainter>
#include <QQuickWindow>
#include <cmath>

namespace charts {

ChartItem::ChartItem(QQuickItem* parent)
    : QQuickPaintedItem(parent) {
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAntialiasing(true);
    mAnimation.setStartValue(0.0);
    mAnimation.setEndValue(1.0);
    mAnimation.setEasingCurve(QEasingCurve::Linear);
    connect(&mAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        mProgress = v.toDouble();
        update();
    });
}

ChartItem::~ChartItem() {
    ShimmerClock::instance().unwatch(this);
}

void ChartItem::setSkeleton(bool on) {
    if (mSkeleton == on)
        return;
    mSkeleton = on;
    updateShimmerWatch();
    update();
    Q_EMIT skeletonChanged();
}

void ChartItem::setDarkTheme(bool dark) {
    if (mDark == dark)
        return;
    mDark = dark;
    update();
    Q_EMIT darkThemeChanged();
}

void ChartItem::setContentX(double x) {
    x = std::clamp(x, 0.0, std::max(0.0, contentWidth() - width()));
    if (qFuzzyCompare(x + 1, mContentX + 1))
        return;
    mContentX = x;
    update();
    Q_EMIT contentXChanged();
}

void ChartItem::startChange() {
    mAnimation.stop();
    if (mDuration <= 0 || !window()) {
        mProgress = 1;
    } else {
        mProgress = 0;
        mAnimation.setDuration(mDuration);
        mAnimation.start();
    }
    setContentX(mContentX);
    Q_EMIT contentWidthChanged();
    update();
}

void ChartItem::pointAt(const QPointF& pos) {
    mHasPointer = true;
    mPointer = pos;
    pointerMoved();
    update();
}

void ChartItem::clearPointer() {
    mHasPointer = false;
    mLastTooltip = {};
    pointerMoved();
    update();
}

void ChartItem::paint(QPainter* painter) {
    ++mPaints;
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    Ink ink;
    if (mSkeleton)
        ink = Ink::shimmer(DashboardTemas::forDark(mDark).skeleton, boundingRect(),
                           ShimmerClock::instance().phase());
    mLastTooltip = {};
    paintChart(*painter, ink, mProgress);
}

void ChartItem::hoverMoveEvent(QHoverEvent* e) {
    if (!mSkeleton)
        pointAt(e->position());
}

void ChartItem::hoverLeaveEvent(QHoverEvent*) {
    clearPointer();
}

void ChartItem::mousePressEvent(QMouseEvent* e) {
    mDragging = true;
    mDragStart = e->position();
    mDragStartX = mContentX;
    if (!mSkeleton)
        pointAt(e->position());
    e->accept();
}

void ChartItem::mouseMoveEvent(QMouseEvent* e) {
    // Only a drag along the chart's own axis scrolls it; one across it is left to the page around,
    // which takes the press over once it moves far enough.
    const QPointF moved = e->position() - mDragStart;
    if (mDragging && contentWidth() > width() &&
        (keepMouseGrab() || std::abs(moved.x()) > std::abs(moved.y()))) {
        setContentX(mDragStartX - moved.x());
        setKeepMouseGrab(true);
    }
    if (!mSkeleton)
        pointAt(e->position());
}

void ChartItem::mouseReleaseEvent(QMouseEvent*) {
    mDragging = false;
    setKeepMouseGrab(false);
}

void ChartItem::wheelEvent(QWheelEvent* e) {
    // The turn in the chart's own frame: a chart turned a quarter turn scrolls with the plain wheel.
    const QPointF delta = mapFromScene(QPointF(e->angleDelta())) - mapFromScene(QPointF(0, 0));
    const double before = mContentX;
    if (contentWidth() > width() && std::abs(delta.x()) > std::abs(delta.y()))
        setContentX(mContentX - delta.x() / 120.0 * 60.0);
    // Across the chart, or past its end, the turn goes on to the page around it.
    if (mContentX == before) {
        e->ignore();
        return;
    }
    if (mHasPointer)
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
    for (const QPolygonF& outline : mLabelOutlines)
        boxes.push_back(outline.boundingRect());
    return boxes;
}

void ChartItem::setLabelBoxes(const std::vector<QRectF>& boxes, const QRectF& shown) {
    mLabelOutlines.clear();
    for (const QRectF& r : boxes) {
        const QRectF inView = r.intersected(shown);
        if (!inView.isEmpty())
            mLabelOutlines.push_back(QPolygonF(inView));
    }
}

void ChartItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        setContentX(mContentX);
        Q_EMIT contentWidthChanged();
    }
    if (mSkeleton)
        ShimmerClock::instance().reconsider();
}

void ChartItem::updateShimmerWatch() {
    if (mSkeleton && window())
        ShimmerClock::instance().watch(this);
    else
        ShimmerClock::instance().unwatch(this);
}

} // namespace charts
