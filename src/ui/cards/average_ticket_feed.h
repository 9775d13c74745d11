#pragma once

#include "ui/cards/card_feed.h"

// The average ticket of each month of last year, as a filled line.
class AverageTicketFeed : public CardFeed {
    Q_OBJECT
    QML_ELEMENT
public:
    using CardFeed::CardFeed;

protected:
    void watch(SalesController& controller) override;
    Built build(SalesController& controller, const charts::SalesChartData& data) override;
    SalesTable table(SalesController& controller, Costs costs) const override;
};
