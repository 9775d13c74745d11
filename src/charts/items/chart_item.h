#pragma once

#include "charts/chart_description.h"
#include "charts/render/ink.h"

#include <QPolygonF>
#include <QQuickPaintedItem>
#include <QVariantAnimation>

namespace charts {

// Base of the chart items: paints a description with QPainter (right under both the software and
// the OpenGL scene graph), animates between descriptions, shows tooltips under the pointer, draws
// bones while the data loads, and scrolls sideways when its content is wider than itself.
class ChartItem : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(bool skeleton READ skeleton WRITE setSkeleton NOTIFY skeletonChanged)
    Q_PROPERTY(bool darkTheme READ darkTheme WRITE setDarkTheme NOTIFY darkThemeChanged)
    Q_PROPERTY(int animationDuration READ animationDuration WRITE setAnimationDuration)
    Q_PROPERTY(double contentX READ contentX WRITE setContentX NOTIFY contentXChanged)
    Q_PROPERTY(double contentWidth READ contentWidth NOTIFY contentWidthChanged)
    // The left and right chart margins, for QML.
    Q_PROPERTY(double sideMargin READ sideMargin WRITE setSideMargin NOTIFY sideMarginChanged)
public:
    explicit ChartItem(QQuickItem* parent = nullptr);
    ~ChartItem() override;

    bool skeleton() const { return mSkeleton; }
    void setSkeleton(bool on);
    bool darkTheme() const { return mDark; }
    void setDarkTheme(bool dark);
    int animationDuration() const { return mDuration; }
    void setAnimationDuration(int ms) { mDuration = ms; }

    double contentX() const { return mContentX; }
    void setContentX(double x);
    // Width of what scrolls (the item's own width when nothing does).
    virtual double contentWidth() const { return width(); }

    // Room around the chart inside the item, where labels at the ends may run over (as they run
    // over the card's own padding); the chart is laid out in the rest.
    QMarginsF chartMargins() const { return mMargins; }
    void setChartMargins(const QMarginsF& m) {
        mMargins = m;
        update();
    }
    double sideMargin() const { return mMargins.left(); }
    void setSideMargin(double margin) {
        if (qFuzzyCompare(margin + 1, mMargins.left() + 1) && qFuzzyCompare(margin + 1, mMargins.right() + 1))
            return;
        setChartMargins(QMarginsF(margin, mMargins.top(), margin, mMargins.bottom()));
        Q_EMIT sideMarginChanged();
    }
    QRectF chartBox() const { return boundingRect().marginsRemoved(mMargins); }

    // As if the pointer rested at `pos` (item coordinates); an empty point clears the tooltip.
    void pointAt(const QPointF& pos);
    void clearPointer();
    // Where the last tooltip was drawn, in item coordinates; empty when none.
    QRectF lastTooltipRect() const { return mLastTooltip; }
    double animationProgress() const { return mProgress; }
    // Paints since the item was made: shows which charts one change redraws.
    int paintCount() const { return mPaints; }
    // Where the last paint put its axis labels, in item coordinates, as outlines (a turned label is
    // a turned rectangle) and as bounding boxes; a scrolling strip reports the part of each in view.
    const std::vector<QPolygonF>& labelOutlines() const { return mLabelOutlines; }
    std::vector<QRectF> labelBoxes() const;

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void skeletonChanged();
    void darkThemeChanged();
    void contentXChanged();
    void contentWidthChanged();
    void sideMarginChanged();

protected:
    // Paints the description as it stands at `progress` of the change (1: the latest).
    virtual void paintChart(QPainter& p, const Ink& ink, double progress) = 0;
    void startChange();
    bool hasPointer() const { return mHasPointer; }
    QPointF pointer() const { return mPointer; }
    void setLastTooltipRect(const QRectF& r) { mLastTooltip = r; }
    // Keeps the boxes that lie in `shown`, cut to it.
    void setLabelBoxes(const std::vector<QRectF>& boxes, const QRectF& shown);
    void setLabelOutlines(std::vector<QPolygonF> outlines) { mLabelOutlines = std::move(outlines); }
    // The tooltip chosen for the pointer is kept until it moves; subclasses reset it here.
    virtual void pointerMoved() {}

    void hoverMoveEvent(QHoverEvent* e) override;
    void hoverLeaveEvent(QHoverEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void updateShimmerWatch();

    bool mSkeleton = false;
    bool mDark = false;
    int mDuration = 150;
    double mProgress = 1;
    QVariantAnimation mAnimation;
    double mContentX = 0;
    QMarginsF mMargins;
    bool mHasPointer = false;
    QPointF mPointer;
    QRectF mLastTooltip;
    std::vector<QPolygonF> mLabelOutlines;
    bool mDragging = false;
    QPointF mDragStart;
    double mDragStartX = 0;
    int mPaints = 0;
};

} // namespace charts
