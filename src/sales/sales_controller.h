#pragma once

#include "common/micro_date_time.h"
#include "dashboard/dashboards_controller.h"
#include "dashboard/header_value.h"
#include "dashboard/page_handle.h"
#include "sales/grafico_produtos.h"
#include "sales/sales_data_sets.h"
#include "sales/sales_refresh.h"
#include "sales/sales_settings.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>

// The sales dashboard as QML sees it. It puts three parts together: the data sets and their load table
// (SalesDataSets), when they are loaded again (SalesRefresh) and the dashboard's own settings
// (SalesSettings), and turns the data sets into what QML reads. Each field has its own change signal,
// so one finished fetch redraws only the card that shows it. Data sets read as null in QML while absent.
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
    // The year of the average tickets shown; 0 until they first came.
    Q_PROPERTY(int averageTicketYear READ averageTicketYearValue NOTIFY averageTicketYearChanged)
    // List of {"value": year or 0, "text"}: "Últimos", then this year down to nine years back. Turns
    // with the calendar at the first load after New Year.
    Q_PROPERTY(QVariantList monthlyVariationOptions READ monthlyVariationOptionsList NOTIFY
                   monthlyVariationOptionsChanged)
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
    static constexpr int maxTimeToUpdate = SalesSettings::maxTimeToUpdate;

    // Reads the dashboard's settings; fetches nothing.
    explicit SalesController(DashboardsController* dashboards, QObject* parent = nullptr);
    ~SalesController() override;

    DashboardsController* dashboardsController() const { return mDashboards; }
    void setDashboardsController(DashboardsController* dashboards);
    PageHandle* context() const { return mData.context(); }
    const QStringList& chartsOrder() const { return mSettings.chartsOrder(); }
    bool usarProdutosOtimizados() const { return mSettings.usarProdutosOtimizados(); }
    GraficoProdutos graficoProdutos() const { return mData.graficoProdutos(); }
    int graficoProdutosPosition() const { return graficoProdutos().position(); }
    QString graficoProdutosTitulo() const { return graficoProdutos().titulo(); }
    QString graficoProdutosDescricao() const { return graficoProdutos().descricao(); }
    static QStringList graficoProdutosTitulos();
    bool updating() const { return mRefresh.updating(); }
    bool loadingProducts() const { return mData.loadingProducts(); }
    bool loadingMonthlyVariation() const { return mData.loadingMonthlyVariation(); }
    bool loadingAverageTicket() const { return mData.loadingAverageTicket(); }
    bool loadingSalesByStore() const { return mData.loadingSalesByStore(); }
    bool loadingSalesBySeller() const { return mData.loadingSalesBySeller(); }
    bool loadingSalesByPaymentMethod() const { return mData.loadingSalesByPaymentMethod(); }
    int monthlyVariationYear() const { return mData.monthlyVariationYear(); }
    int timeToUpdate() const { return mSettings.timeToUpdate(); }
    const MicroDateTime& lastUpdate() const { return mData.lastUpdate(); }
    std::optional<int> averageTicketYear() const { return mData.averageTicketYear(); }
    int averageTicketYearValue() const { return averageTicketYear().value_or(0); }
    QDateTime lastUpdateDateTime() const { return lastUpdate().dateTime(); }
    const std::optional<std::pair<MicroDateTime, MicroDateTime>>& loadedPeriod() const {
        return mData.loadedPeriod();
    }
    // The pending refresh, if any, and its delay.
    bool timerPending() const { return mRefresh.timerPending(); }
    int timerIntervalMs() const { return mRefresh.timerIntervalMs(); }
    bool active() const { return mRefresh.active(); }
    void setActive(bool active) { mRefresh.setActive(active); }
    // A tick fell due while inactive and waits to run.
    bool tickHeld() const { return mRefresh.tickHeld(); }
    QVariantMap failures() const { return mData.failures(); }
    bool serverAway() const { return mData.serverAway(); }
    // Fetches running now, of any load.
    int fetchesRunning() const { return mData.fetchesRunning(); }

    // The data sets as the chart builders read them; empty while absent.
    const std::optional<QList<HeaderValue>>& headerValues() const { return mData.headerValues(); }
    const std::optional<SalesRecords>& productsData() const { return mData.productsData(); }
    const std::optional<MonthlyTotals>& monthlyVariation() const { return mData.monthlyVariation(); }
    const std::optional<SalesRecords>& salesByStore() const { return mData.salesByStore(); }
    const std::optional<SalesRecords>& salesBySeller() const { return mData.salesBySeller(); }
    const std::optional<QList<double>>& averageTicket() const { return mData.averageTicket(); }
    const std::optional<SalesRecords>& salesByPaymentMethod() const { return mData.salesByPaymentMethod(); }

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

    // 0 "Últimos", then this year (by the clock, or the one given) down to nine years back.
    static QList<std::pair<int, QString>> monthlyVariationOptions();
    static QList<std::pair<int, QString>> monthlyVariationOptions(int year);
    // Offers the new year once the calendar has turned; called as loads start and as the list opens.
    Q_INVOKABLE void followCalendar();
    QCoro::Task<void> reorderCharts(QStringList order);
    QCoro::Task<void> setTimeToUpdate(QString text);
    QCoro::Task<void> alternarUsarProdutosOtimizados(bool value);
    // The real-time switch of the settings (see SalesRefresh::switchRealTime).
    QCoro::Task<void> switchRealTime(bool value, QPointer<QObject> shownBy);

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
    void averageTicketYearChanged();
    void monthlyVariationOptionsChanged();
    void activeChanged();
    void failuresChanged();
    void serverAwayChanged();

private:
    // Tells this object's listeners each time `part` tells its own.
    template <class Part> void relay(Part* part, void (Part::*from)(), void (SalesController::*to)());

    QPointer<DashboardsController> mDashboards;
    // Declared in the order they need each other: the settings, the data sets, then their schedule.
    SalesSettings mSettings;
    SalesDataSets mData;
    SalesRefresh mRefresh;
    // The year the year list was built for.
    int mOptionsYear;
};
