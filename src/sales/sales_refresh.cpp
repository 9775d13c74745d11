#include "sales/sales_refresh.h"

#include "common/clock.h"
#include "common/wexo_error.h"
#include "dashboard/wexo_web_service.h"
#include "sales/sales_data_sets.h"
#include "sales/sales_settings.h"

#include <algorithm>
#include <utility>

SalesRefresh::SalesRefresh(DashboardsController* dashboards, SalesDataSets& data,
                           const SalesSettings& settings, QObject* parent)
    : QObject(parent)
    , mDashboards(dashboards)
    , mData(data)
    , mSettings(settings) {
    mTimer.setSingleShot(true);
    connect(&mTimer, &QTimer::timeout, this, &SalesRefresh::tick);
}

SalesRefresh::~SalesRefresh() = default;

void SalesRefresh::setUpdating(bool value) {
    if (mUpdating == value)
        return;
    mUpdating = value;
    Q_EMIT updatingChanged();
}

QCoro::Task<void> SalesRefresh::getInitialData(PageHandle* context, bool refresh) {
    QPointer<SalesRefresh> self(this);
    const bool loaded = co_await mData.getInitialData(context, refresh);
    if (!self || !loaded)
        co_return;
    if (mDashboards && mDashboards->usarConsultaEmTempoReal() && PageHandle::isShown(mData.context()))
        setTimer(mData.context());
}

void SalesRefresh::setTimer(PageHandle* context) {
    mTimer.stop();
    mTickHeld = false;
    if (!PageHandle::isShown(context))
        return;
    // Outside real time 0 minutes means no refresh of its own: armed, it would tick at every turn of the
    // event loop.
    const int minutes = mSettings.timeToUpdate();
    if (minutes <= 0 && !(mDashboards && mDashboards->usarConsultaEmTempoReal()))
        return;
    mTimerContext = context;
    // A hand-edited interval beyond what a timer can wait is held at the longest wait.
    mTimer.start(Clock::minutes(std::clamp(minutes, 0, SalesSettings::maxTimeToUpdate)));
}

void SalesRefresh::tick() {
    if (!mActive) {
        mTickHeld = true;
        return;
    }
    // Never a second load beside one still running (a slow server, a reload by hand): wait a period.
    if (mData.fetchesRunning() > 0) {
        setTimer(mTimerContext);
        return;
    }
    QCoro::connect(update(mTimerContext), this, [] {});
}

void SalesRefresh::setActive(bool active) {
    if (mActive == active)
        return;
    mActive = active;
    Q_EMIT activeChanged();
    // A page closed meanwhile wants no refresh, and update would not re-arm for it either.
    if (mActive && std::exchange(mTickHeld, false) && PageHandle::isShown(mTimerContext))
        QCoro::connect(update(mTimerContext), this, [] {});
}

QCoro::Task<void> SalesRefresh::update(PageHandle* context) {
    if (!mDashboards)
        co_return;
    Q_EMIT ticked();
    QPointer<SalesRefresh> self(this);
    // The requests wait for the token check too; waiting here keeps a refused session from starting a
    // load at all.
    const bool valid = co_await WexoWebService::validate();
    if (!self || !mDashboards || !valid)
        co_return;
    if (!mDashboards->usarConsultaEmTempoReal()) {
        mTimer.stop();
        // Waited for, so that a tick never overlaps the load of the one before.
        co_await getInitialData(context);
        if (!self)
            co_return;
        if (PageHandle::isShown(context))
            setTimer(context);
        setUpdating(false);
        co_return;
    }

    const MicroDateTime now = Clock::now();
    setUpdating(true);
    QString failure;
    try {
        co_await mData.changeDates(realTimeBegin(mDashboards->beginDate(), mDashboards->endDate(), now), now);
    } catch (const std::exception& error) {
        failure = errorText(error);
    }
    if (!self)
        co_return;
    if (!failure.isEmpty() && PageHandle::isShown(context) && mDashboards)
        mDashboards->showMessage(context, failure);
    if (PageHandle::isShown(context))
        setTimer(context);
    setUpdating(false);
}

MicroDateTime SalesRefresh::realTimeBegin(const MicroDateTime& begin, const MicroDateTime& end,
                                          const MicroDateTime& now) {
    // A screen left on overnight shows today so far, not yesterday and today.
    return end.date() < now.date() ? now.startOfDay() : begin;
}

QCoro::Task<void> SalesRefresh::switchRealTime(bool value, QPointer<QObject> shownBy) {
    if (!mDashboards)
        co_return;
    QPointer<SalesRefresh> self(this);
    co_await mDashboards->alternarUsarConsultaEmTempoReal(value);
    if (!self || !shownBy || !shownBy->property("visible").toBool())
        co_return;
    QCoro::connect(update(mData.context()), this, [] {});
}
