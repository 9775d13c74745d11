#pragma once

#include "charts/chart_description.h"
#include "charts/items/chart_item.h"

namespace charts {

// The bases are named in full so that the QML type compiler, which reads them as written, finds them.

// A pie or a ring, centred in the item.
class PieChartItem : public charts::ChartItem {
    Q_OBJECT
    // The radius of the hole in the middle of the ring, where a total is written, as painted (a ring
    // shrinks to fit a short card); 0 for a full pie.
    Q_PROPERTY(double holeRadius READ holeRadius NOTIFY holeRadiusChanged)
public:
    using ChartItem::ChartItem;
    void setChart(const PieChart& chart);
    const PieChart& chart() const { return m_to; }
    double holeRadius() const;

Q_SIGNALS:
    void holeRadiusChanged();

protected:
    void paintChart(QPainter& p, const Ink& ink, double progress) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    PieChart m_from, m_to;
    bool m_hasChart = false;
};

class BarChartItem : public charts::ChartItem {
    Q_OBJECT
public:
    using ChartItem::ChartItem;
    void setChart(const BarChart& chart);
    const BarChart& chart() const { return m_to; }

protected:
    void paintChart(QPainter& p, const Ink& ink, double progress) override;

private:
    BarChart m_from, m_to;
    bool m_hasChart = false;
};

class LineChartItem : public charts::ChartItem {
    Q_OBJECT
public:
    using ChartItem::ChartItem;
    void setChart(const LineChart& chart);
    const LineChart& chart() const { return m_to; }

protected:
    void paintChart(QPainter& p, const Ink& ink, double progress) override;

private:
    LineChart m_from, m_to;
    bool m_hasChart = false;
};

// Bars with a line drawn over them in the same area: the wide month chart pair as it is, or the
// narrow view at its fixed width, with the line inset, scrolling sideways.
class StackedChartsItem : public charts::ChartItem {
    Q_OBJECT
public:
    using ChartItem::ChartItem;
    void setCharts(const BarLinePair& pair);
    void setView(const StackedChartsView& view);
    double contentWidth() const override;

protected:
    void paintChart(QPainter& p, const Ink& ink, double progress) override;

private:
    void setBoth(const BarChart& bars, const LineChart& line);
    BarChart m_barsFrom, m_bars;
    LineChart m_lineFrom, m_line;
    bool m_hasChart = false;
    bool m_fixedWidth = false;
    double m_viewWidth = 0;
    double m_inset = 0;
    double m_spaceAbove = 0;
};

// The products ranking: its value scale, then the strip of groups that scrolls sideways. Only the
// groups in view are drawn, so ten thousand records cost about what fifteen do.
class ProductsChartItem : public charts::ChartItem {
    Q_OBJECT
public:
    using ChartItem::ChartItem;
    void setView(const ProductsView& view);
    double contentWidth() const override;
    double scaleWidth() const;
    // Groups drawn by the last paint (first, last).
    QPair<int, int> lastPaintedGroups() const { return m_painted; }

protected:
    void paintChart(QPainter& p, const Ink& ink, double progress) override;

private:
    QRectF paintNameHover(QPainter& p, const QPointF& at, const QRectF& box, int first, int last,
                          const QRectF& bounds);

    ProductsView m_view;
    BarChart m_from;
    bool m_hasChart = false;
    std::vector<double> m_centers; // of the groups, in strip coordinates
    double m_widest = 0;
    double m_scaleWidth = 0;
    QPair<int, int> m_painted{0, -1};
};

} // namespace charts
