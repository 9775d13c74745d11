#pragma once

#include "ui/cards/card_feed.h"

// The share of each payment method: a ring, with the total in its middle and one legend line each.
class PaymentMethodFeed : public CardFeed {
    Q_OBJECT
    QML_ELEMENT
public:
    using CardFeed::CardFeed;

protected:
    void watch(SalesController& controller) override;
    Built build(SalesController& controller, const charts::SalesChartData& data) override;
    SalesTable table(SalesController& controller, Costs costs) const override;
};
