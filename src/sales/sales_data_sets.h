#pragma once

#include "common/micro_date_time.h"
#include "dashboard/dashboards_controller.h"
#include "dashboard/header_value.h"
#include "dashboard/page_handle.h"
#include "sales/data_set.h"
#include "sales/grafico_produtos.h"
#include "sales/sales_service.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class SalesSettings;

// The seven data sets of the sales dashboard and their load table: which request fills each, and what
// makes it stale (a new period, a new store). A load announces itself and its end on the message bar;
// a fetch that fails keeps what is shown, and a load in which the server gave no answer at all says
// so once. Each data set announces its value and its busy flag by a signal of its own.
class SalesDataSets : public QObject {
    Q_OBJECT
public:
    // `quiet` tells whether a real-time tick is under way: its loads announce nothing and clear nothing.
    SalesDataSets(DashboardsController* dashboards, const SalesSettings& settings,
                  std::function<bool()> quiet, QObject* parent = nullptr);

    static QString failureLine();
    static QString outageText();

    void setDashboards(DashboardsController* dashboards) { mDashboards = dashboards; }
    PageHandle* context() const { return mContext; }
    GraficoProdutos graficoProdutos() const { return mGraficoProdutos; }
    int monthlyVariationYear() const { return mMonthlyVariationYear; }
    const std::optional<std::pair<MicroDateTime, MicroDateTime>>& loadedPeriod() const {
        return mLoadedPeriod;
    }
    QVariantMap failures() const { return mFailures; }
    // The year of the average tickets shown; absent until they first came.
    std::optional<int> averageTicketYear() const { return mAverageTicketYear; }
    // When the last load that brought data began: a full load, a tick, a new period, store or
    // products view, a retry. The moment of creation until then.
    const MicroDateTime& lastUpdate() const { return mLastUpdate; }
    bool serverAway() const { return mServerAway; }
    int fetchesRunning() const { return mFetchesRunning; }

    const std::optional<QList<HeaderValue>>& headerValues() const { return mHeaderValues.value(); }
    const std::optional<SalesRecords>& productsData() const { return mProductsData.value(); }
    const std::optional<MonthlyTotals>& monthlyVariation() const { return mMonthlyVariation.value(); }
    const std::optional<SalesRecords>& salesByStore() const { return mSalesByStore.value(); }
    const std::optional<SalesRecords>& salesBySeller() const { return mSalesBySeller.value(); }
    const std::optional<QList<double>>& averageTicket() const { return mAverageTicket.value(); }
    const std::optional<SalesRecords>& salesByPaymentMethod() const { return mSalesByPaymentMethod.value(); }
    bool loadingProducts() const { return mProductsData.busy(); }
    bool loadingMonthlyVariation() const { return mMonthlyVariation.busy(); }
    bool loadingAverageTicket() const { return mAverageTicket.busy(); }
    bool loadingSalesByStore() const { return mSalesByStore.busy(); }
    bool loadingSalesBySeller() const { return mSalesBySeller.busy(); }
    bool loadingSalesByPaymentMethod() const { return mSalesByPaymentMethod.busy(); }

    // Everything, for `context`'s page; unless `refresh`, only when the period or the store changed.
    // True when a load ran.
    QCoro::Task<bool> getInitialData(PageHandle* context, bool refresh = false);
    QCoro::Task<void> changeDates(MicroDateTime begin, MicroDateTime end);
    QCoro::Task<void> changeStore(std::optional<int> id);

    QCoro::Task<void> getHeaderValues();
    QCoro::Task<void> getSalesByPaymentMethod();
    QCoro::Task<void> getAverageTicket();
    QCoro::Task<void> getSalesBySeller();
    QCoro::Task<void> getSalesByStore();
    QCoro::Task<void> getMonthlyVariation(int year);
    QCoro::Task<void> getProductsData(std::optional<int> position = std::nullopt);
    QCoro::Task<void> alternarGraficoProdutos(std::optional<int> position);
    // Fetches again the one data set of `key` (see `failures`), nothing else.
    void retry(const QString& key);
    // On the message bar of the page loaded last.
    void showMessage(const QString& text, bool clear = false);

Q_SIGNALS:
    void contextChanged();
    void headerValuesChanged();
    void productsDataChanged();
    void graficoProdutosChanged();
    void monthlyVariationChanged();
    void salesByStoreChanged();
    void salesBySellerChanged();
    void averageTicketChanged();
    void salesByPaymentMethodChanged();
    void loadingProductsChanged();
    void loadingMonthlyVariationChanged();
    void loadingAverageTicketChanged();
    void loadingSalesByStoreChanged();
    void loadingSalesBySellerChanged();
    void loadingSalesByPaymentMethodChanged();
    void monthlyVariationYearChanged();
    void failuresChanged();
    void serverAwayChanged();
    void averageTicketYearChanged();
    void lastUpdateChanged();
    // A load is about to start; what follows the calendar checks it now.
    void loadStarting();

private:
    template <class T> using Set = DataSet<SalesDataSets, T>;

    // One of the seven loads: the data set it fills, its request, and what makes the data set stale,
    // so that it is cleared and fetched again.
    struct Load {
        // The key of the card that shows it.
        QString key;
        DataSetHolder<SalesDataSets>* dataSet = nullptr;
        std::function<QCoro::Task<void>()> fetch;
        // A new period.
        bool period = false;
        // A new store.
        bool store = false;
        // It ends now while no year is chosen, so a real-time tick fetches it again.
        bool followsNow = false;
    };
    enum LoadId { headerLoad, productsLoad, monthlyLoad, byStoreLoad, bySellerLoad, ticketLoad, paymentLoad };

    // Asks with the query as it stands now; stores the answer and runs `stored`, or shows the failure
    // and keeps the previous value.
    template <class T, class Request>
    QCoro::Task<void> fetchInto(Set<T>& set, Request request, bool clearMessages = false,
                                std::function<void()> stored = {});
    void clearWhere(const std::function<bool(const Load&)>& stale);
    // Starts, in the table's order, every fetch `wanted` picks, and waits for all of them.
    QCoro::Task<void> fetchWhere(std::function<bool(const Load&)> wanted);
    // Ends a load that was announced: says so, then tells the failures held back meanwhile.
    void concludeLoad();
    void setFailure(const DataSetHolder<SalesDataSets>& set, const QString& line);
    // The fetches started together, and how they ended: a load in which nothing answered and some
    // got no answer at all finds the server away.
    struct Tally {
        MicroDateTime startedAt;
        int pending = 0;
        int answered = 0;
        int stored = 0;
        QStringList unreachable;
    };
    std::shared_ptr<Tally> newTally() const;
    // Whether a period beginning at `begin` shows the average tickets of another year than those asked
    // for last.
    bool averageTicketYearMoves(const MicroDateTime& begin) const;
    void tellFailure(const QString& failure, bool clearMessages);
    void conclude(const Tally& tally);
    void serverUnreachable();
    void serverAnswered();
    void setServerAway(bool away);

    QPointer<DashboardsController> mDashboards;
    const SalesSettings& mSettings;
    std::function<bool()> mQuiet;
    QPointer<PageHandle> mContext;
    std::optional<std::pair<MicroDateTime, MicroDateTime>> mLoadedPeriod;
    std::optional<int> mLoadedStore;
    Set<QList<HeaderValue>> mHeaderValues{this, &SalesDataSets::headerValuesChanged, nullptr};
    Set<SalesRecords> mProductsData{this, &SalesDataSets::productsDataChanged,
                                    &SalesDataSets::loadingProductsChanged};
    GraficoProdutos mGraficoProdutos;
    Set<MonthlyTotals> mMonthlyVariation{this, &SalesDataSets::monthlyVariationChanged,
                                         &SalesDataSets::loadingMonthlyVariationChanged};
    Set<SalesRecords> mSalesByStore{this, &SalesDataSets::salesByStoreChanged,
                                    &SalesDataSets::loadingSalesByStoreChanged};
    Set<SalesRecords> mSalesBySeller{this, &SalesDataSets::salesBySellerChanged,
                                     &SalesDataSets::loadingSalesBySellerChanged};
    Set<QList<double>> mAverageTicket{this, &SalesDataSets::averageTicketChanged,
                                      &SalesDataSets::loadingAverageTicketChanged};
    Set<SalesRecords> mSalesByPaymentMethod{this, &SalesDataSets::salesByPaymentMethodChanged,
                                            &SalesDataSets::loadingSalesByPaymentMethodChanged};
    std::array<Load, 7> mLoads;
    // Announced loads under way, and the failures their fetches met.
    int mAnnouncedLoads = 0;
    QStringList mHeldFailures;
    // The announced load under way met a server that gave no answer.
    bool mAwayDuringLoad = false;
    // The outage has not been told yet.
    bool mOutageUntold = false;
    bool mServerAway = false;
    int mFetchesRunning = 0;
    // The tally of the fetches fetchWhere is starting; each fetch takes it as it starts.
    std::shared_ptr<Tally> mStarting;
    QVariantMap mFailures;
    int mMonthlyVariationYear = 0;
    std::optional<int> mAverageTicketYear;
    std::optional<int> mAverageTicketAsked;
    MicroDateTime mLastUpdate;
};
