#pragma once

#include "common/micro_date_time.h"
#include "dashboard/dashboards_controller.h"
#include "dashboard/page_handle.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QTimer>

class SalesDataSets;
class SalesSettings;

// When the sales data are loaded again: a one-shot timer re-armed after each refresh, a tick held while
// nobody looks, and the real-time mode, in which a tick moves the period's end to now and fetches only
// what that changes, quietly; the first tick of a new day starts the period at its midnight.
class SalesRefresh : public QObject {
    Q_OBJECT
public:
    SalesRefresh(DashboardsController* dashboards, SalesDataSets& data, const SalesSettings& settings,
                 QObject* parent = nullptr);
    // The timer is a member: a refresh still pending dies with its owner.
    ~SalesRefresh() override;

    void setDashboards(DashboardsController* dashboards) { mDashboards = dashboards; }
    // A real-time tick is under way.
    bool updating() const { return mUpdating; }
    bool timerPending() const { return mTimer.isActive(); }
    int timerIntervalMs() const { return mTimer.interval(); }
    bool active() const { return mActive; }
    // False while nobody looks: a tick that falls due meanwhile is held and runs when it turns true.
    void setActive(bool active);
    bool tickHeld() const { return mTickHeld; }

    // Loads the page's data (see SalesDataSets::getInitialData); in real time the next tick follows.
    QCoro::Task<void> getInitialData(PageHandle* context, bool refresh = false);
    QCoro::Task<void> update(PageHandle* context);
    void setTimer(PageHandle* context);
    // Sets the real-time mode, and then, while `shownBy` is still visible, refreshes the page: the mode
    // and its period must be in place before the load starts.
    QCoro::Task<void> switchRealTime(bool value, QPointer<QObject> shownBy);

    // Where a real-time period that ran until `end` begins at the tick of `now`.
    static MicroDateTime realTimeBegin(const MicroDateTime& begin, const MicroDateTime& end,
                                       const MicroDateTime& now);

Q_SIGNALS:
    void updatingChanged();
    // A timed refresh begins, whatever it turns out to load.
    void ticked();
    void activeChanged();

private:
    void setUpdating(bool value);
    void tick();

    QPointer<DashboardsController> mDashboards;
    SalesDataSets& mData;
    const SalesSettings& mSettings;
    bool mUpdating = false;
    QTimer mTimer;
    QPointer<PageHandle> mTimerContext;
    bool mActive = true;
    bool mTickHeld = false;
};
