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
    const PieChart& chart() const { return mTo; }
    double holeRadius() const;

Q_SIGNALS:
    void holeRadiusChanged();

protected:
    void paintChart(QPainter& p, const Ink& ink, double progress) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    PieChart mFrom, mTo;
    bool mHasChart = false;
};

class BarChartItem : public charts::ChartItem {
    Q_OBJECT
public:
    using ChartItem::ChartItem;
    void setChart(const BarChart& chart);
    const BarChart& chart() const { return mTo; }

protected:
    void paintChart(QPainter& p, const Ink& ink, double progress) override;

private:
    BarChart mFrom, mTo;
    bool mHasChart = false;
};

class LineChartItem : public charts::ChartItem {
    Q_OBJECT
public:
    using ChartItem::ChartItem;
    void setChart(const LineChart& chart);
    const LineChart& chart() const { return mTo; }

protected:
    void paintChart(QPainter& p, const Ink& ink, double progress) override;

private:
    LineChart mFrom, mTo;
    bool mHasChart = false;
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
    BarChart mBarsFrom, mBars;
    LineChart mLineFrom, mLine;
    bool mHasChart = false;
    bool mFixedWidth = false;
    double mViewWidth = 0;
    double mInset = 0;
    double mSpaceAbove = 0;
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
    QPair<int, int> lastPaintedGroups() const { return mPainted; }

protected:
    void paintChart(QPainter& p, const Ink& ink, double progress) override;

private:
    QRectF paintNameHover(QPainter& p, const QPointF& at, const QRectF& box, int first, int last,
                          const QRectF& bounds);

    ProductsView mView;
    BarChart mFrom;
    bool mHasChart = false;
    std::vector<double> mCenters; // of the groups, in strip coordinates
    double mWidest = 0;
    double mScaleWidth = 0;
    QPair<int, int> mPainted{0, -1};
};

} // namespace charts
