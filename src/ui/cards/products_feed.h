#pragma once

#include "ui/cards/card_feed.h"

// The products ranking of the chosen variant; with the costs right, cost and profit beside each sale.
class ProductsFeed : public CardFeed {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool fullAccess READ fullAccess WRITE setFullAccess NOTIFY fullAccessChanged)
public:
    using CardFeed::CardFeed;
    bool fullAccess() const { return mFullAccess; }
    void setFullAccess(bool on);

Q_SIGNALS:
    void fullAccessChanged();

protected:
    void watch(SalesController& controller) override;
    Built build(SalesController& controller, const charts::SalesChartData& data) override;
    SalesTable table(SalesController& controller) const override;

private:
    bool mFullAccess = false;
};
