#pragma once

#include "ui/cards/card_feed.h"

// The best sellers: a pie and one legend line each, with the seller's store and figures as hints.
class SellerFeed : public CardFeed {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool detailedDescription READ detailedDescription WRITE setDetailedDescription NOTIFY
                   detailedDescriptionChanged)
public:
    using CardFeed::CardFeed;
    bool detailedDescription() const { return mDetailed; }
    void setDetailedDescription(bool on);

Q_SIGNALS:
    void detailedDescriptionChanged();

protected:
    void watch(SalesController& controller) override;
    Built build(SalesController& controller, const charts::SalesChartData& data) override;
    SalesTable table(SalesController& controller, Costs costs) const override;

private:
    bool mDetailed = true;
};
