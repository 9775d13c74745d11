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
    m_periodMs = DashboardTemas::temaClaro().skeleton.periodMs;
    m_timer.setInterval(16);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &ShimmerClock::tick);
    m_epoch.start();
}

double ShimmerClock::phase() const {
    return static_cast<double>(m_epoch.elapsed() % m_periodMs) / m_periodMs;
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
    m_bones.insert(bone);
    if (QQuickWindow* w = bone->window(); w && !m_windows.contains(w)) {
        m_windows.insert(w);
        connect(w, &QQuickWindow::afterAnimating, this, &ShimmerClock::reconsider);
        connect(w, &QObject::destroyed, this, [this, w] { m_windows.remove(w); });
    }
    reconsider();
}

void ShimmerClock::unwatch(QQuickItem* bone) {
    m_bones.remove(bone);
    reconsider();
}

void ShimmerClock::reconsider() {
    const bool any = std::any_of(m_bones.begin(), m_bones.end(), [](QQuickItem* b) { return onScreen(b); });
    if (any && !m_timer.isActive())
        m_timer.start();
    else if (!any && m_timer.isActive())
        m_timer.stop();
}

void ShimmerClock::tick() {
    bool any = false;
    for (QQuickItem* b : std::as_const(m_bones)) {
        if (onScreen(b)) {
            any = true;
            b->update();
        }
    }
    if (!any)
        m_timer.stop();
}

} // namespace charts
