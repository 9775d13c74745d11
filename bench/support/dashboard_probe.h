#pragma once
// What the dashboard benches look at in the shipped window: the six chart cards, each with its feed
// and chart item, found by walking the scene (loaders and repeaters do not parent their items as
// QObject children).
#include "charts/items/chart_item.h"
#include "ui/cards/card_feed.h"

#include <QEventLoop>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <array>
#include <functional>

namespace bench {

inline constexpr std::array<const char*, 6> kCards = {"sales_by_product", "monthly_variation",
                                                      "sales_by_store",   "sales_by_seller",
                                                      "average_ticket",   "sales_by_payment_method"};

inline QQuickItem* itemNamed(QQuickItem* root, const QString& name) {
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = itemNamed(child, name))
            return found;
    return nullptr;
}

struct Card {
    CardFeed* feed = nullptr;
    charts::ChartItem* chart = nullptr;
    bool found() const { return feed && chart; }
};

inline Card card(QQuickWindow* window, const char* key) {
    QQuickItem* item = itemNamed(window->contentItem(), QString::fromLatin1(key));
    if (!item)
        return {};
    return {item->findChild<CardFeed*>(), item->findChild<charts::ChartItem*>(QStringLiteral("chart"))};
}

// Runs the event loop until `condition` holds (looked at every 10 ms, so that the wait takes no core
// from the window or the server) or `timeoutMs` passes; answers the condition.
inline bool waitFor(const std::function<bool()>& condition, int timeoutMs) {
    if (condition())
        return true;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    poll.start(10);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return condition();
}

// Runs the event loop for `ms` with nothing of its own on it.
inline void pause(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace bench
