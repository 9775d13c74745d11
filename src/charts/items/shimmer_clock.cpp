/*
 * Drives the redraws of placeholder items from one shared timer, so that they all read the same
 * phase. watch() adds an item and hooks its window's frame signal to reconsider(), which starts or
 * stops the timer; each tick asks for a repaint of the items on screen and stops the timer when
 * there are none. The sets hold plain pointers, so an item must be unwatched before it is
 * destroyed.
 */
#include "charts/items/shimmer_clock.h"

#include "theme/temas.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace charts {

ShimmerClock& ShimmerClock::instance() {
    static ShimmerClock* clock = new ShimmerClock; // lives as long as the program, like the themes
    return *clock;
}

ShimmerClock::ShimmerClock() {
    mPeriodMs = DashboardTemas::temaClaro().skeleton.periodMs;
    mTimer.setInterval(16);
    mTimer.setTimerType(Qt::PreciseTimer);
    connect(&mTimer, &QTimer::timeout, this, &ShimmerClock::tick);
    mEpoch.start();
}

double ShimmerClock::phase() const {
    // Elapsed time wraps at the period: with 2000 ms, 5500 ms gives 1500 / 2000 = 0.75, and 1
    // itself is never reached.
    return static_cast<double>(mEpoch.elapsed() % mPeriodMs) / mPeriodMs;
}

bool ShimmerClock::onScreen(const QQuickItem* item) {
    if (!item || !item->isVisible() || !item->window() || item->width() <= 0 || item->height() <= 0)
        return false;
    const QQuickWindow* w = item->window();
    QRectF shown = item->mapRectToScene(item->boundingRect());
    shown = shown.intersected(QRectF(0, 0, w->width(), w->height()));
    for (const QQuickItem* p = item->parentItem(); p && !shown.isEmpty(); p = p->parentItem()) {
        if (p->opacity() <= 0)
            return false;
        if (p->clip())
            shown = shown.intersected(p->mapRectToScene(p->boundingRect()));
    }
    return !shown.isEmpty() && item->opacity() > 0;
}

void ShimmerClock::watch(QQuickItem* bone) {
    mBones.insert(bone);
    if (QQuickWindow* w = bone->window(); w && !mWindows.contains(w)) {
        mWindows.insert(w);
        connect(w, &QQuickWindow::afterAnimating, this, &ShimmerClock::reconsider);
        // Forgetting a destroyed window matters: a new one at the same address would otherwise
        // count as connected already.
        connect(w, &QObject::destroyed, this, [this, w] { mWindows.remove(w); });
    }
    reconsider();
}

void ShimmerClock::unwatch(QQuickItem* bone) {
    mBones.remove(bone);
    reconsider();
}

void ShimmerClock::reconsider() {
    const bool any = std::any_of(mBones.begin(), mBones.end(), [](QQuickItem* b) { return onScreen(b); });
    if (any && !mTimer.isActive())
        mTimer.start();
    else if (!any && mTimer.isActive())
        mTimer.stop();
}

void ShimmerClock::tick() {
    bool any = false;
    for (QQuickItem* b : std::as_const(mBones)) {
        if (onScreen(b)) {
            any = true;
            b->update();
        }
    }
    if (!any)
        mTimer.stop();
}

} // namespace charts
