#pragma once

#include "ui/cards/card_feed.h"

#include <QStringList>

// The products ranking of the chosen variant; with the costs right, cost and profit beside each sale.
// Also names the card: the variants offered in its title and the one shown, which without the costs
// right is never a profit ranking.
class ProductsFeed : public CardFeed {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList titleOptions READ titleOptions NOTIFY titlesChanged)
    Q_PROPERTY(QString title READ title NOTIFY titlesChanged)
    Q_PROPERTY(QString tooltip READ tooltip NOTIFY titlesChanged)
public:
    explicit ProductsFeed(QObject* parent = nullptr);
    QStringList titleOptions() const;
    QString title() const;
    QString tooltip() const;

Q_SIGNALS:
    void titlesChanged();

protected:
    void watch(SalesController& controller) override;
    Built build(SalesController& controller, const charts::SalesChartData& data) override;
    SalesTable table(SalesController& controller, Costs costs) const override;

private:
    GraficoProdutos shown() const;
};
