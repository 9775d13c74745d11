#pragma once

#include "ui/cards/card_feed.h"

// The total of each month as bars and its change against the month before as a line over them: the
// wide pair on desktops, the fixed-width strip on phones and tablets.
class MonthlyVariationFeed : public CardFeed {
    Q_OBJECT
    QML_ELEMENT
public:
    using CardFeed::CardFeed;

protected:
    void watch(SalesController& controller) override;
    Built build(SalesController& controller, const charts::SalesChartData& data) override;
    SalesTable table(SalesController& controller, Costs costs) const override;
};
