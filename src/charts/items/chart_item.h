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

    bool skeleton() const { return m_skeleton; }
    void setSkeleton(bool on);
    bool darkTheme() const { return m_dark; }
    void setDarkTheme(bool dark);
    int animationDuration() const { return m_duration; }
    void setAnimationDuration(int ms) { m_duration = ms; }

    double contentX() const { return m_contentX; }
    void setContentX(double x);
    // Width of what scrolls (the item's own width when nothing does).
    virtual double contentWidth() const { return width(); }

    // Room around the chart inside the item, where labels at the ends may run over (as they run
    // over the card's own padding); the chart is laid out in the rest.
    QMarginsF chartMargins() const { return m_margins; }
    void setChartMargins(const QMarginsF& m) {
        m_margins = m;
        update();
    }
    double sideMargin() const { return m_margins.left(); }
    void setSideMargin(double margin) {
        if (qFuzzyCompare(margin + 1, m_margins.left() + 1) && qFuzzyCompare(margin + 1, m_margins.right() + 1))
            return;
        setChartMargins(QMarginsF(margin, m_margins.top(), margin, m_margins.bottom()));
        Q_EMIT sideMarginChanged();
    }
    QRectF chartBox() const { return boundingRect().marginsRemoved(m_margins); }

    // As if the pointer rested at `pos` (item coordinates); an empty point clears the tooltip.
    void pointAt(const QPointF& pos);
    void clearPointer();
    // Where the last tooltip was drawn, in item coordinates; empty when none.
    QRectF lastTooltipRect() const { return m_lastTooltip; }
    double animationProgress() const { return m_progress; }
    // Paints since the item was made: shows which charts one change redraws.
    int paintCount() const { return m_paints; }
    // Where the last paint put its axis labels, in item coordinates, as outlines (a turned label is
    // a turned rectangle) and as bounding boxes; a scrolling strip reports the part of each in view.
    const std::vector<QPolygonF>& labelOutlines() const { return m_labelOutlines; }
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
    bool hasPointer() const { return m_hasPointer; }
    QPointF pointer() const { return m_pointer; }
    void setLastTooltipRect(const QRectF& r) { m_lastTooltip = r; }
    // Keeps the boxes that lie in `shown`, cut to it.
    void setLabelBoxes(const std::vector<QRectF>& boxes, const QRectF& shown);
    void setLabelOutlines(std::vector<QPolygonF> outlines) { m_labelOutlines = std::move(outlines); }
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

    bool m_skeleton = false;
    bool m_dark = false;
    int m_duration = 150;
    double m_progress = 1;
    QVariantAnimation m_animation;
    double m_contentX = 0;
    QMarginsF m_margins;
    bool m_hasPointer = false;
    QPointF m_pointer;
    QRectF m_lastTooltip;
    std::vector<QPolygonF> m_labelOutlines;
    bool m_dragging = false;
    QPointF m_dragStart;
    double m_dragStartX = 0;
    int m_paints = 0;
};

} // namespace charts
