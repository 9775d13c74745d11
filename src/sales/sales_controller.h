#pragma once

#include "common/micro_date_time.h"
#include "dashboard/dashboards_controller.h"
#include "dashboard/header_value.h"
#include "dashboard/page_handle.h"
#include "sales/data_set.h"
#include "sales/grafico_produtos.h"
#include "sales/sales_service.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <array>
#include <chrono>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

// The data of the sales dashboard and when it is loaded: seven data sets, each with its busy flag,
// reloaded on a new period or store and on a one-shot timer re-armed after each tick, plus the
// dashboard's own settings. Each field has its own change signal, so one finished fetch redraws only
// the card that shows it. Data sets read as null in QML while absent.
class SalesController : public QObject {
    Q_OBJECT
    Q_PROPERTY(DashboardsController* dashboardsController READ dashboardsController NOTIFY
                   dashboardsControllerChanged)
    Q_PROPERTY(PageHandle* context READ context NOTIFY contextChanged)
    Q_PROPERTY(QStringList chartsOrder READ chartsOrder NOTIFY chartsOrderChanged)
    Q_PROPERTY(bool usarProdutosOtimizados READ usarProdutosOtimizados NOTIFY usarProdutosOtimizadosChanged)
    // Lists of {"title", "value", "text", "tooltip", "isMoney", "suffix"}.
    Q_PROPERTY(QVariant headerValues READ headerValuesVariant NOTIFY headerValuesChanged)
    // Lists of {"descricao", "vendas", "lucro", "custo", "quantidade"}.
    Q_PROPERTY(QVariant productsData READ productsDataVariant NOTIFY productsDataChanged)
    Q_PROPERTY(int graficoProdutos READ graficoProdutosPosition NOTIFY graficoProdutosChanged)
    Q_PROPERTY(QString graficoProdutosTitulo READ graficoProdutosTitulo NOTIFY graficoProdutosChanged)
    Q_PROPERTY(QString graficoProdutosDescricao READ graficoProdutosDescricao NOTIFY graficoProdutosChanged)
    // Every variant's title, by position.
    Q_PROPERTY(QStringList graficoProdutosTitulos READ graficoProdutosTitulos CONSTANT)
    // List of {"month": 0-11, "total"} in the order the charts draw the months.
    Q_PROPERTY(QVariant monthlyVariation READ monthlyVariationVariant NOTIFY monthlyVariationChanged)
    Q_PROPERTY(QVariant salesByStore READ salesByStoreVariant NOTIFY salesByStoreChanged)
    Q_PROPERTY(QVariant salesBySeller READ salesBySellerVariant NOTIFY salesBySellerChanged)
    // Twelve numbers, January first.
    Q_PROPERTY(QVariant averageTicket READ averageTicketVariant NOTIFY averageTicketChanged)
    Q_PROPERTY(
        QVariant salesByPaymentMethod READ salesByPaymentMethodVariant NOTIFY salesByPaymentMethodChanged)
    Q_PROPERTY(bool updating READ updating NOTIFY updatingChanged)
    Q_PROPERTY(bool loadingProducts READ loadingProducts NOTIFY loadingProductsChanged)
    Q_PROPERTY(
        bool loadingMonthlyVariation READ loadingMonthlyVariation NOTIFY loadingMonthlyVariationChanged)
    Q_PROPERTY(bool loadingAverageTicket READ loadingAverageTicket NOTIFY loadingAverageTicketChanged)
    Q_PROPERTY(bool loadingSalesByStore READ loadingSalesByStore NOTIFY loadingSalesByStoreChanged)
    Q_PROPERTY(bool loadingSalesBySeller READ loadingSalesBySeller NOTIFY loadingSalesBySellerChanged)
    Q_PROPERTY(bool loadingSalesByPaymentMethod READ loadingSalesByPaymentMethod NOTIFY
                   loadingSalesByPaymentMethodChanged)
    Q_PROPERTY(int monthlyVariationYear READ monthlyVariationYear NOTIFY monthlyVariationYearChanged)
    Q_PROPERTY(int timeToUpdate READ timeToUpdate NOTIFY timeToUpdateChanged)
    Q_PROPERTY(QDateTime lastUpdate READ lastUpdateDateTime NOTIFY lastUpdateChanged)
    // False while nobody looks (the window minimised): a tick that falls due meanwhile is held and
    // runs the moment it turns true again.
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    // {data set key: the line a card shows} for every data set whose fetch failed with nothing to
    // show; the keys are the cards' chart keys ("sales_by_seller", …) and "header".
    Q_PROPERTY(QVariantMap failures READ failures NOTIFY failuresChanged)
    // The last requests got no answer at all: what is shown is the last data that came.
    Q_PROPERTY(bool serverAway READ serverAway NOTIFY serverAwayChanged)
    Q_PROPERTY(QString outageLine READ outageText CONSTANT)
public:
    // What a card whose data could not be loaded says.
    static QString failureLine();
    // What the page says, once, when the server stops answering.
    static QString outageText();
    // The largest interval a timer can wait, in minutes.
    static constexpr int maxTimeToUpdate =
        std::chrono::milliseconds(std::numeric_limits<int>::max()) / std::chrono::minutes(1);

    // Reads the dashboard's settings; fetches nothing.
    explicit SalesController(DashboardsController* dashboards, QObject* parent = nullptr);
    ~SalesController() override;

    DashboardsController* dashboardsController() const { return mDashboards; }
    void setDashboardsController(DashboardsController* dashboards);
    PageHandle* context() const { return mContext; }
    const QStringList& chartsOrder() const { return mChartsOrder; }
    bool usarProdutosOtimizados() const { return mUsarProdutosOtimizados; }
    GraficoProdutos graficoProdutos() const { return mGraficoProdutos; }
    int graficoProdutosPosition() const { return mGraficoProdutos.position(); }
    QString graficoProdutosTitulo() const { return mGraficoProdutos.titulo(); }
    QString graficoProdutosDescricao() const { return mGraficoProdutos.descricao(); }
    static QStringList graficoProdutosTitulos();
    bool updating() const { return mUpdating; }
    bool loadingProducts() const { return mProductsData.busy(); }
    bool loadingMonthlyVariation() const { return mMonthlyVariation.busy(); }
    bool loadingAverageTicket() const { return mAverageTicket.busy(); }
    bool loadingSalesByStore() const { return mSalesByStore.busy(); }
    bool loadingSalesBySeller() const { return mSalesBySeller.busy(); }
    bool loadingSalesByPaymentMethod() const { return mSalesByPaymentMethod.busy(); }
    int monthlyVariationYear() const { return mMonthlyVariationYear; }
    int timeToUpdate() const { return mTimeToUpdate; }
    const MicroDateTime& lastUpdate() const { return mLastUpdate; }
    QDateTime lastUpdateDateTime() const { return mLastUpdate.dateTime(); }
    const std::optional<std::pair<MicroDateTime, MicroDateTime>>& loadedPeriod() const {
        return mLoadedPeriod;
    }
    // The pending refresh, if any, and its delay.
    bool timerPending() const { return mTimer.isActive(); }
    int timerIntervalMs() const { return mTimer.interval(); }
    bool active() const { return mActive; }
    void setActive(bool active);
    // A tick fell due while inactive and waits to run.
    bool tickHeld() const { return mTickHeld; }
    QVariantMap failures() const { return mFailures; }
    bool serverAway() const { return mServerAway; }
    // Fetches running now, of any load.
    int fetchesRunning() const { return mFetchesRunning; }

    // The data sets as the chart builders read them; empty while absent.
    const std::optional<QList<HeaderValue>>& headerValues() const { return mHeaderValues.value(); }
    const std::optional<SalesRecords>& productsData() const { return mProductsData.value(); }
    const std::optional<MonthlyTotals>& monthlyVariation() const { return mMonthlyVariation.value(); }
    const std::optional<SalesRecords>& salesByStore() const { return mSalesByStore.value(); }
    const std::optional<SalesRecords>& salesBySeller() const { return mSalesBySeller.value(); }
    const std::optional<QList<double>>& averageTicket() const { return mAverageTicket.value(); }
    // The payment-method builder writes each slice's colour into these records.
    std::optional<SalesRecords>& salesByPaymentMethod() { return mSalesByPaymentMethod.value(); }

    QVariant headerValuesVariant() const;
    QVariant productsDataVariant() const;
    QVariant monthlyVariationVariant() const;
    QVariant salesByStoreVariant() const;
    QVariant salesBySellerVariant() const;
    QVariant averageTicketVariant() const;
    QVariant salesByPaymentMethodVariant() const;

    QCoro::Task<void> getInitialData(PageHandle* context, bool refresh = false);
    QCoro::Task<void> changeDates(MicroDateTime begin, MicroDateTime end);
    QCoro::Task<void> changeStore(std::optional<int> id);
    QCoro::Task<void> update(PageHandle* context);
    void setTimer(PageHandle* context);

    QCoro::Task<void> getHeaderValues();
    QCoro::Task<void> getSalesByPaymentMethod();
    QCoro::Task<void> getAverageTicket();
    QCoro::Task<void> getSalesBySeller();
    QCoro::Task<void> getSalesByStore();
    QCoro::Task<void> getMonthlyVariation(int year);
    QCoro::Task<void> getProductsData(std::optional<int> position = std::nullopt);
    QCoro::Task<void> alternarGraficoProdutos(std::optional<int> position);

    // 0 "Últimos", then this year down to nine years back.
    static QList<std::pair<int, QString>> monthlyVariationOptions();
    QCoro::Task<void> reorderCharts(QStringList order);
    QCoro::Task<void> setTimeToUpdate(QString text);
    QCoro::Task<void> alternarUsarProdutosOtimizados(bool value);

    // For QML: the same operations, nobody waiting.
    Q_INVOKABLE void getInitialDataNow(PageHandle* context, bool refresh = false);
    Q_INVOKABLE void changeDatesNow(const QDateTime& begin, const QDateTime& end);
    Q_INVOKABLE void changeStoreNow(int id);
    Q_INVOKABLE void updateNow(PageHandle* context);
    Q_INVOKABLE void getMonthlyVariationNow(int year);
    Q_INVOKABLE void alternarGraficoProdutosNow(int position);
    // List of {"value": year or 0, "text"}.
    Q_INVOKABLE QVariantList monthlyVariationOptionsList() const;
    Q_INVOKABLE void reorderChartsNow(const QStringList& order);
    Q_INVOKABLE void setTimeToUpdateNow(const QString& text);
    Q_INVOKABLE void alternarUsarProdutosOtimizadosNow(bool value);
    // Fetches again the one data set of `key` (see `failures`), nothing else.
    Q_INVOKABLE void retry(const QString& key);

Q_SIGNALS:
    void dashboardsControllerChanged();
    void contextChanged();
    void chartsOrderChanged();
    void usarProdutosOtimizadosChanged();
    void headerValuesChanged();
    void productsDataChanged();
    void graficoProdutosChanged();
    void monthlyVariationChanged();
    void salesByStoreChanged();
    void salesBySellerChanged();
    void averageTicketChanged();
    void salesByPaymentMethodChanged();
    void updatingChanged();
    void loadingProductsChanged();
    void loadingMonthlyVariationChanged();
    void loadingAverageTicketChanged();
    void loadingSalesByStoreChanged();
    void loadingSalesBySellerChanged();
    void loadingSalesByPaymentMethodChanged();
    void monthlyVariationYearChanged();
    void timeToUpdateChanged();
    void lastUpdateChanged();
    void activeChanged();
    void failuresChanged();
    void serverAwayChanged();

private:
    template <class T> using Set = DataSet<SalesController, T>;

    // One of the seven loads: the data set it fills, its request, and what makes the data set stale,
    // so that it is cleared and fetched again.
    struct Load {
        // The key of the card that shows it.
        QString key;
        DataSetHolder<SalesController>* dataSet = nullptr;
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
    void setFailure(const DataSetHolder<SalesController>& set, const QString& line);
    // The fetches started together, and how they ended: a load in which nothing answered and some
    // got no answer at all finds the server away.
    struct Tally {
        int pending = 0;
        int answered = 0;
        QStringList unreachable;
    };
    void tellFailure(const QString& failure, bool clearMessages);
    void conclude(const Tally& tally);
    void serverUnreachable();
    void serverAnswered();
    void setServerAway(bool away);
    void setUpdating(bool value);
    void tick();
    void showMessage(const QString& text, bool clear = false);

    QPointer<DashboardsController> mDashboards;
    QPointer<PageHandle> mContext;
    QStringList mChartsOrder;
    std::optional<std::pair<MicroDateTime, MicroDateTime>> mLoadedPeriod;
    std::optional<int> mLoadedStore;
    bool mUsarProdutosOtimizados = false;
    Set<QList<HeaderValue>> mHeaderValues{this, &SalesController::headerValuesChanged, nullptr};
    Set<SalesRecords> mProductsData{this, &SalesController::productsDataChanged,
                                    &SalesController::loadingProductsChanged};
    GraficoProdutos mGraficoProdutos;
    Set<MonthlyTotals> mMonthlyVariation{this, &SalesController::monthlyVariationChanged,
                                         &SalesController::loadingMonthlyVariationChanged};
    Set<SalesRecords> mSalesByStore{this, &SalesController::salesByStoreChanged,
                                    &SalesController::loadingSalesByStoreChanged};
    Set<SalesRecords> mSalesBySeller{this, &SalesController::salesBySellerChanged,
                                     &SalesController::loadingSalesBySellerChanged};
    Set<QList<double>> mAverageTicket{this, &SalesController::averageTicketChanged,
                                      &SalesController::loadingAverageTicketChanged};
    Set<SalesRecords> mSalesByPaymentMethod{this, &SalesController::salesByPaymentMethodChanged,
                                            &SalesController::loadingSalesByPaymentMethodChanged};
    std::array<Load, 7> mLoads;
    bool mUpdating = false;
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
    int mTimeToUpdate = 1;
    QTimer mTimer;
    QPointer<PageHandle> mTimerContext;
    bool mActive = true;
    bool mTickHeld = false;
    MicroDateTime mLastUpdate;
};
