#include "sales/sales_controller.h"

#include "common/clock.h"
#include "common/wexo_error.h"
#include "session/preferences.h"

#include <QPointer>
#include <algorithm>
#include <vector>

namespace {
QVariant recordsVariant(const std::optional<SalesRecords>& records) {
    if (!records)
        return {};
    QVariantList list;
    list.reserve(records->size());
    for (const QVariantMap& record : *records)
        list.append(record);
    return list;
}
} // namespace

SalesController::SalesController(DashboardsController* dashboards, QObject* parent)
    : QObject(parent)
    , mDashboards(dashboards)
    , mChartsOrder(Preferences::get<QStringList>(DashKeys::ORDEM_GRAFICOS_VENDAS))
    , mUsarProdutosOtimizados(Preferences::get<bool>(DashKeys::USAR_PRODUTOS_OTIMIZADOS))
    // A position this program never stores (a hand-edited file) falls back to the first chart.
    , mGraficoProdutos(GraficoProdutos::at(Preferences::get<int>(DashKeys::GRAFICO_PRODUTOS))
                           .value_or(GraficoProdutos::vendasPorProduto))
    // In the order a full load starts them. The store chart does not depend on the selected store; the
    // average ticket asks for a whole year and the monthly variation for its own months, whatever the period.
    , mLoads{{
          {.dataSet = &mHeaderValues,
           .fetch = [this] { return fetchInto(mHeaderValues, &SalesService::values); },
           .period = true,
           .store = true},
          {.dataSet = &mProductsData,
           .fetch = [this] { return getProductsData(); },
           .period = true,
           .store = true},
          {.dataSet = &mMonthlyVariation,
           .fetch = [this] { return getMonthlyVariation(mMonthlyVariationYear); },
           .store = true,
           .followsNow = true},
          {.dataSet = &mSalesByStore,
           .fetch = [this] { return fetchInto(mSalesByStore, &SalesService::getSalesByStore); },
           .period = true},
          {.dataSet = &mSalesBySeller,
           .fetch = [this] { return fetchInto(mSalesBySeller, &SalesService::getSalesBySeller); },
           .period = true,
           .store = true},
          {.dataSet = &mAverageTicket,
           .fetch = [this] { return fetchInto(mAverageTicket, &SalesService::getAverageTicket); },
           .store = true},
          {.dataSet = &mSalesByPaymentMethod,
           .fetch =
               [this] { return fetchInto(mSalesByPaymentMethod, &SalesService::getSalesByPaymentMethod); },
           .period = true,
           .store = true},
      }}
    , mTimeToUpdate(Preferences::get<int>(DashKeys::TEMPO_ATUALIZAR))
    , mLastUpdate(Clock::now()) {
    mTimer.setSingleShot(true);
    connect(&mTimer, &QTimer::timeout, this, &SalesController::tick);
}

// The timer is a member: a refresh still pending dies with the controller.
SalesController::~SalesController() = default;

void SalesController::setDashboardsController(DashboardsController* dashboards) {
    if (mDashboards == dashboards)
        return;
    mDashboards = dashboards;
    Q_EMIT dashboardsControllerChanged();
}

QStringList SalesController::graficoProdutosTitulos() {
    QStringList titles;
    for (const GraficoProdutos& g : GraficoProdutos::values())
        titles.append(g.titulo());
    return titles;
}

QVariant SalesController::headerValuesVariant() const {
    return headerValues() ? QVariant(toVariantList(*headerValues())) : QVariant();
}

QVariant SalesController::productsDataVariant() const {
    return recordsVariant(productsData());
}

QVariant SalesController::monthlyVariationVariant() const {
    if (!monthlyVariation())
        return {};
    QVariantList list;
    for (const auto& [month, total] : *monthlyVariation())
        list.append(QVariantMap{{QStringLiteral("month"), month}, {QStringLiteral("total"), total}});
    return list;
}

QVariant SalesController::salesByStoreVariant() const {
    return recordsVariant(salesByStore());
}

QVariant SalesController::salesBySellerVariant() const {
    return recordsVariant(salesBySeller());
}

QVariant SalesController::averageTicketVariant() const {
    if (!averageTicket())
        return {};
    QVariantList list;
    for (double v : *averageTicket())
        list.append(v);
    return list;
}

QVariant SalesController::salesByPaymentMethodVariant() const {
    return recordsVariant(mSalesByPaymentMethod.value());
}

void SalesController::setUpdating(bool value) {
    if (mUpdating == value)
        return;
    mUpdating = value;
    Q_EMIT updatingChanged();
}

void SalesController::showMessage(const QString& text, bool clear) {
    if (mDashboards)
        mDashboards->showMessage(mContext, text, clear);
}

template <class T, class Request>
QCoro::Task<void> SalesController::fetchInto(Set<T>& set, Request request, bool clearMessages,
                                             std::function<void()> stored) {
    if (!mDashboards) {
        set.setBusy(false);
        co_return;
    }
    QPointer<SalesController> self(this);
    if (!mUpdating)
        set.setBusy(true);
    std::optional<T> result;
    QString failure;
    try {
        result = co_await request(mDashboards->query());
    } catch (const std::exception& error) {
        failure = errorText(error);
    }
    if (!self)
        co_return;
    if (result) {
        set.set(std::move(*result));
        if (stored)
            stored();
    } else if (mAnnouncedLoads > 0) {
        // The load's closing message clears the queue: the failure is told after it.
        mHeldFailures.append(failure);
    } else {
        showMessage(failure, clearMessages);
    }
    // Cleared with its own signal even after a failure, or the card would spin until the next load.
    set.setBusy(false);
}

void SalesController::clearWhere(const std::function<bool(const Load&)>& stale) {
    for (const Load& load : mLoads)
        if (stale(load))
            load.dataSet->clear();
}

QCoro::Task<void> SalesController::fetchWhere(std::function<bool(const Load&)> wanted) {
    std::vector<QCoro::Task<void>> started;
    for (const Load& load : mLoads)
        if (wanted(load))
            started.push_back(load.fetch());
    // The controller may be gone from here on: each fetch guards itself.
    for (QCoro::Task<void>& fetch : started)
        co_await fetch;
}

QCoro::Task<void> SalesController::getHeaderValues() {
    return mLoads[headerLoad].fetch();
}

QCoro::Task<void> SalesController::getSalesByPaymentMethod() {
    return mLoads[paymentLoad].fetch();
}

QCoro::Task<void> SalesController::getAverageTicket() {
    return mLoads[ticketLoad].fetch();
}

QCoro::Task<void> SalesController::getSalesBySeller() {
    return mLoads[bySellerLoad].fetch();
}

QCoro::Task<void> SalesController::getSalesByStore() {
    return mLoads[byStoreLoad].fetch();
}

QCoro::Task<void> SalesController::getMonthlyVariation(int year) {
    // Announced whatever the mode: the card shows the chosen year at once.
    mMonthlyVariation.setBusy(!mUpdating);
    if (mMonthlyVariationYear != year) {
        mMonthlyVariationYear = year;
        Q_EMIT monthlyVariationYearChanged();
    }
    return fetchInto(mMonthlyVariation, [year](DashboardQuery query) {
        return SalesService::getMonthlyVariation(std::move(query), year);
    });
}

QCoro::Task<void> SalesController::getProductsData(std::optional<int> position) {
    const std::optional<GraficoProdutos> chosen = position ? GraficoProdutos::at(*position) : std::nullopt;
    const GraficoProdutos variant = chosen.value_or(mGraficoProdutos);
    const bool optimized = mUsarProdutosOtimizados;
    return fetchInto(
        mProductsData,
        [variant, optimized](DashboardQuery query) {
            return SalesService::getProductsData(std::move(query), variant, optimized);
        },
        true,
        [this, chosen] {
            if (chosen && !(mGraficoProdutos == *chosen)) {
                mGraficoProdutos = *chosen;
                Q_EMIT graficoProdutosChanged();
            }
        });
}

QCoro::Task<void> SalesController::getInitialData(PageHandle* context, bool refresh) {
    if (!PageHandle::isShown(context) || !mDashboards)
        co_return;
    QPointer<SalesController> self(this);
    if (mContext != context) {
        mContext = context;
        Q_EMIT contextChanged();
    }
    DashboardsController& dashboards = *mDashboards;
    const std::pair<MicroDateTime, MicroDateTime> period{dashboards.beginDate(), dashboards.endDate()};
    if (mLoadedPeriod && mLoadedStore && *mLoadedPeriod == period && *mLoadedStore == dashboards.store() &&
        !refresh)
        co_return;

    dashboards.showLoadData(mContext);
    ++mAnnouncedLoads;
    mLoadedStore = dashboards.store();
    mLoadedPeriod = period;
    // A refresh keeps what is shown until each fetch replaces it.
    if (!refresh)
        clearWhere([](const Load&) { return true; });
    co_await fetchWhere([](const Load&) { return true; });
    if (!self)
        co_return;
    if (mDashboards && mDashboards->usarConsultaEmTempoReal() && PageHandle::isShown(mContext))
        setTimer(mContext);
    concludeLoad();
}

void SalesController::concludeLoad() {
    if (--mAnnouncedLoads > 0)
        return;
    if (mDashboards)
        mDashboards->showLoadConcluded(mContext);
    for (const QString& failure : std::exchange(mHeldFailures, {}))
        showMessage(failure);
}

QCoro::Task<void> SalesController::changeDates(MicroDateTime begin, MicroDateTime end) {
    if (!mDashboards)
        co_return;
    if (begin == mDashboards->beginDate() && end == mDashboards->endDate())
        co_return;
    QPointer<SalesController> self(this);
    mDashboards->setPeriod(begin, end);
    // A real-time tick is quiet: nothing is announced or cleared.
    const bool announced = !mUpdating;
    if (announced) {
        mDashboards->showLoadData(mContext);
        ++mAnnouncedLoads;
        clearWhere([](const Load& load) { return load.period; });
    }
    const bool ticking = mUpdating && mMonthlyVariationYear == 0;
    co_await fetchWhere([ticking](const Load& load) { return load.period || (ticking && load.followsNow); });
    if (self && announced)
        concludeLoad();
}

QCoro::Task<void> SalesController::changeStore(std::optional<int> id) {
    if (!id || !mDashboards || *id == mDashboards->store())
        co_return;
    QPointer<SalesController> self(this);
    mDashboards->setStore(*id);
    mDashboards->showLoadData(mContext);
    ++mAnnouncedLoads;
    clearWhere([](const Load& load) { return load.store; });
    co_await fetchWhere([](const Load& load) { return load.store; });
    if (self)
        concludeLoad();
}

void SalesController::setTimer(PageHandle* context) {
    mTimer.stop();
    mTickHeld = false;
    if (!PageHandle::isShown(context))
        return;
    // Outside real time 0 minutes means no refresh of its own: armed, it would tick at every turn of the
    // event loop.
    if (mTimeToUpdate <= 0 && !(mDashboards && mDashboards->usarConsultaEmTempoReal()))
        return;
    mTimerContext = context;
    // A hand-edited interval beyond what a timer can wait is held at the longest wait.
    mTimer.start(std::chrono::minutes(std::clamp(mTimeToUpdate, 0, maxTimeToUpdate)));
}

void SalesController::tick() {
    if (!mActive) {
        mTickHeld = true;
        return;
    }
    update(mTimerContext);
}

void SalesController::setActive(bool active) {
    if (mActive == active)
        return;
    mActive = active;
    Q_EMIT activeChanged();
    // A page closed meanwhile wants no refresh, and update would not re-arm for it either.
    if (mActive && std::exchange(mTickHeld, false) && PageHandle::isShown(mTimerContext))
        update(mTimerContext);
}

QCoro::Task<void> SalesController::update(PageHandle* context) {
    if (!mDashboards)
        co_return;
    QPointer<SalesController> self(this);
    WexoWebService::validate();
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
        co_await changeDates(mDashboards->beginDate(), now);
    } catch (const std::exception& error) {
        failure = errorText(error);
    }
    if (!self)
        co_return;
    if (failure.isEmpty()) {
        mLastUpdate = now;
        Q_EMIT lastUpdateChanged();
    } else if (PageHandle::isShown(context) && mDashboards) {
        mDashboards->showMessage(context, failure);
    }
    if (PageHandle::isShown(context))
        setTimer(context);
    setUpdating(false);
}

QCoro::Task<void> SalesController::alternarGraficoProdutos(std::optional<int> position) {
    // Positions this program never offers are ignored like an absent one.
    if (!position || !GraficoProdutos::at(*position) || *GraficoProdutos::at(*position) == mGraficoProdutos)
        co_return;
    QPointer<SalesController> self(this);
    QString failure;
    try {
        Preferences::set(DashKeys::GRAFICO_PRODUTOS, *position);
        co_await getProductsData(position);
    } catch (const std::exception& error) {
        failure = errorText(error);
    }
    if (!self)
        co_return;
    if (!failure.isEmpty())
        showMessage(failure, true);
    mProductsData.setBusy(false);
}

QList<std::pair<int, QString>> SalesController::monthlyVariationOptions() {
    const int year = Clock::now().date().year();
    QList<std::pair<int, QString>> options{{0, QStringLiteral("Últimos")}};
    for (int y = year; y >= year - 9; --y)
        options.append({y, QString::number(y)});
    return options;
}

QVariantList SalesController::monthlyVariationOptionsList() const {
    QVariantList list;
    for (const auto& [value, text] : monthlyVariationOptions())
        list.append(QVariantMap{{QStringLiteral("value"), value}, {QStringLiteral("text"), text}});
    return list;
}

QCoro::Task<void> SalesController::reorderCharts(QStringList order) {
    if (mChartsOrder != order) {
        mChartsOrder = order;
        Q_EMIT chartsOrderChanged();
    }
    co_await Preferences::set(DashKeys::ORDEM_GRAFICOS_VENDAS, order);
}

QCoro::Task<void> SalesController::setTimeToUpdate(QString text) {
    if (text.isEmpty())
        co_return;
    QPointer<SalesController> self(this);
    QString failure;
    try {
        bool ok = false;
        const qlonglong minutes = text.toLongLong(&ok, 10);
        if (!ok)
            throw WexoError(QStringLiteral("Número inválido: \"%1\"").arg(text));
        if (minutes < 0 || minutes > maxTimeToUpdate)
            throw WexoError(
                QStringLiteral("O intervalo deve estar entre 0 e %1 minutos.").arg(maxTimeToUpdate));
        if (mTimeToUpdate != minutes) {
            mTimeToUpdate = static_cast<int>(minutes);
            Q_EMIT timeToUpdateChanged();
        }
        co_await Preferences::set(DashKeys::TEMPO_ATUALIZAR, static_cast<int>(minutes));
    } catch (const std::exception& error) {
        failure = errorText(error);
    }
    if (self && !failure.isEmpty())
        showMessage(failure);
}

QCoro::Task<void> SalesController::alternarUsarProdutosOtimizados(bool value) {
    if (mUsarProdutosOtimizados != value) {
        mUsarProdutosOtimizados = value;
        Q_EMIT usarProdutosOtimizadosChanged();
    }
    co_await Preferences::set(DashKeys::USAR_PRODUTOS_OTIMIZADOS, value);
}

void SalesController::getInitialDataNow(PageHandle* context, bool refresh) {
    getInitialData(context, refresh);
}

void SalesController::changeDatesNow(const QDateTime& begin, const QDateTime& end) {
    changeDates(MicroDateTime(begin.toLocalTime()), MicroDateTime(end.toLocalTime()));
}

void SalesController::changeStoreNow(int id) {
    changeStore(id);
}

void SalesController::updateNow(PageHandle* context) {
    update(context);
}

void SalesController::getMonthlyVariationNow(int year) {
    getMonthlyVariation(year);
}

void SalesController::alternarGraficoProdutosNow(int position) {
    alternarGraficoProdutos(position);
}

void SalesController::reorderChartsNow(const QStringList& order) {
    reorderCharts(order);
}

void SalesController::setTimeToUpdateNow(const QString& text) {
    setTimeToUpdate(text);
}

void SalesController::alternarUsarProdutosOtimizadosNow(bool value) {
    alternarUsarProdutosOtimizados(value);
}
