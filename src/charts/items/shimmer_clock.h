#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>

class QQuickItem;
class QQuickWindow;

namespace charts {

// One clock for every bone on screen, so all shimmer moves in step. It ticks only while a bone
// is on screen: an idle dashboard whose data has arrived draws no frames. A bone that scrolls into
// view is noticed on the next frame its window draws anyway.
class ShimmerClock : public QObject {
    Q_OBJECT
public:
    static ShimmerClock& instance();

    // 0 to 1 through one period of the shimmer.
    double phase() const;
    bool isRunning() const { return mTimer.isActive(); }

    void watch(QQuickItem* bone);
    void unwatch(QQuickItem* bone);
    void reconsider();

    static bool onScreen(const QQuickItem* item);

private:
    ShimmerClock();
    void tick();

    QTimer mTimer;
    QElapsedTimer mEpoch;
    QSet<QQuickItem*> mBones;
    QSet<QQuickWindow*> mWindows;
    int mPeriodMs = 2000;
};

} // namespace charts
