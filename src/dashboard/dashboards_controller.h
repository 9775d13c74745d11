#pragma once

#include "common/micro_date_time.h"
#include "dashboard/dashboard_query.h"
#include "dashboard/page_handle.h"
#include "dashboard/passing_messages.h"
#include "dashboard/store_list.h"
#include "dashboard/store_list_model.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <optional>
#include <utility>

// One dashboard the header's selector offers.
struct DashboardEntry {
    QString key;
    QString name;
    // The QML component that draws it.
    QString dashboard;
};

// What every dashboard shares: the period, the stores the user may see, the selected store and
// dashboard, the real-time mode and the passing messages. One per signed-in page tree.
class DashboardsController : public QObject {
    Q_OBJECT
    Q_PROPERTY(QDateTime beginDate READ beginDateTime NOTIFY beginDateChanged)
    Q_PROPERTY(QDateTime endDate READ endDateTime NOTIFY endDateChanged)
    Q_PROPERTY(
        bool usarConsultaEmTempoReal READ usarConsultaEmTempoReal NOTIFY usarConsultaEmTempoRealChanged)
    Q_PROPERTY(QString currentPage READ currentPage NOTIFY currentPageChanged)
    Q_PROPERTY(QString page READ page NOTIFY pageChanged)
    // The stores the user may pick, loading until they have been loaded.
    Q_PROPERTY(StoreListModel* stores READ storeList CONSTANT)
    Q_PROPERTY(int store READ store NOTIFY storeChanged)
    // {"key", "name", "dashboard"} per dashboard, in the selector's order.
    Q_PROPERTY(QVariantList dashboards READ dashboardsVariant CONSTANT)
    Q_PROPERTY(PassingMessages* messages READ messages CONSTANT)
public:
    // Reads the saved mode and store, starts loading the stores and fixes the default period.
    explicit DashboardsController(QObject* parent = nullptr);
    ~DashboardsController() override;

    static const QList<DashboardEntry>& dashboards();

    const MicroDateTime& beginDate() const { return mBeginDate; }
    const MicroDateTime& endDate() const { return mEndDate; }
    QDateTime beginDateTime() const { return mBeginDate.dateTime(); }
    QDateTime endDateTime() const { return mEndDate.dateTime(); }
    // The period as the sales controller picks it.
    void setPeriod(const MicroDateTime& begin, const MicroDateTime& end);
    // The period and store as they stand now.
    DashboardQuery query() const { return {mBeginDate, mEndDate, mStore}; }
    bool usarConsultaEmTempoReal() const { return mTempoReal; }
    QString currentPage() const { return mCurrentPage; }
    QString page() const;
    const std::optional<QList<StoreEntry>>& stores() const { return mStores; }
    StoreListModel* storeList() { return &mStoreList; }
    int store() const { return mStore; }
    QVariantList dashboardsVariant() const;
    PassingMessages* messages() { return &mMessages; }

    // The default period: today so far in real-time mode, else the month so far within the look-back.
    void setDates();
    static std::pair<MicroDateTime, MicroDateTime> defaultPeriod(bool tempoReal);
    // Whether `date` lies within the days a user limited to the last days may query.
    static bool verifyDate(const MicroDateTime& date);

    // Loads the store list. A failure is told and tried again after 2, 4, 8 … up to 60 seconds, while
    // the page keeps its placeholder.
    QCoro::Task<void> getStores();
    // Completes when the store load started at creation has ended, whatever its outcome.
    QCoro::Task<void> storesLoaded();
    // Whether a failed store load waits to be tried again, and how long.
    bool storesRetryPending() const { return mStoresRetry.isActive(); }
    int storesRetryDelayMs() const { return mStoresRetry.interval(); }
    QCoro::Task<void> setStore(int id);
    QCoro::Task<void> alternarUsarConsultaEmTempoReal(bool value);

    // For QML: the same, nobody waiting.
    Q_INVOKABLE void setStoreNow(int id);
    Q_INVOKABLE void alternarUsarConsultaEmTempoRealNow(bool value);
    // Keys that are not in the table are ignored, so the page always has a screen.
    Q_INVOKABLE void changePage(const QString& key);
    // Ends the session. Once the sign-out has ended, how it went is told on the window's own message
    // bar (PassingMessages::window()): the pages, and this controller, are gone by then.
    Q_INVOKABLE void logOut(PageHandle* context);
    // Waits for `signOut` and tells on `messages` whether it went well.
    static QCoro::Task<void> tellSignOut(QCoro::Task<void> signOut, QPointer<PassingMessages> messages);

    // Dropped when `context` is gone or not shown.
    Q_INVOKABLE void showMessage(PageHandle* context, const QString& text, bool clear = false,
                                 bool loading = false);
    Q_INVOKABLE void showLoadData(PageHandle* context);
    Q_INVOKABLE void showLoadConcluded(PageHandle* context);

Q_SIGNALS:
    void beginDateChanged();
    void endDateChanged();
    void usarConsultaEmTempoRealChanged();
    void currentPageChanged();
    void pageChanged();
    void storesChanged();
    void storeChanged();

private:
    void setBegin(const MicroDateTime& begin);
    void setEnd(const MicroDateTime& end);
    void setStoreValue(int id);
    QString periodText(const MicroDateTime& moment) const;

    MicroDateTime mBeginDate;
    MicroDateTime mEndDate;
    bool mTempoReal = false;
    QString mCurrentPage;
    std::optional<QList<StoreEntry>> mStores;
    StoreListModel mStoreList;
    int mStore = 1;
    PassingMessages mMessages;
    std::optional<QCoro::Task<void>> mInitialStores;
    QTimer mStoresRetry;
    int mStoresFailures = 0;
};
