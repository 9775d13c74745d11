#include "sales/sales_controller.h"

#include "common/clock.h"
#include "common/wexo_error.h"
#include "session/auth_controller.h"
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
          {.key = QStringLiteral("header"),
           .dataSet = &mHeaderValues,
           .fetch = [this] { return fetchInto(mHeaderValues, &SalesService::values); },
           .period = true,
           .store = true},
          {.key = QStringLiteral("sales_by_product"),
           .dataSet = &mProductsData,
           .fetch = [this] { return getProductsData(); },
           .period = true,
           .store = true},
          {.key = QStringLiteral("monthly_variation"),
           .dataSet = &mMonthlyVariation,
           .fetch = [this] { return getMonthlyVariation(mMonthlyVariationYear); },
           .store = true,
           .followsNow = true},
          {.key = QStringLiteral("sales_by_store"),
           .dataSet = &mSalesByStore,
           .fetch = [this] { return fetchInto(mSalesByStore, &SalesService::getSalesByStore); },
           .period = true},
          {.key = QStringLiteral("sales_by_seller"),
           .dataSet = &mSalesBySeller,
           .fetch = [this] { return fetchInto(mSalesBySeller, &SalesService::getSalesBySeller); },
           .period = true,
           .store = true},
          {.key = QStringLiteral("average_ticket"),
           .dataSet = &mAverageTicket,
           .fetch = [this] { return fetchInto(mAverageTicket, &SalesService::getAverageTicket); },
           .store = true},
          {.key = QStringLiteral("sales_by_payment_method"),
           .dataSet = &mSalesByPaymentMethod,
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

QString SalesController::failureLine() {
    return QStringLiteral("Não foi possível carregar estes dados.");
}

QString SalesController::outageText() {
    return QStringLiteral("Não foi possível conectar ao servidor. Os dados na tela são da última atualização.");
}

template <class T, class Request>
QCoro::Task<void> SalesController::fetchInto(Set<T>& set, Request request, bool clearMessages,
                                             std::function<void()> stored) {
    if (!mDashboards) {
        set.setBusy(false);
        co_return;
    }
    QPointer<SalesController> self(this);
    // A quiet tick leaves a card that could not load as it is until data comes.
    if (!mUpdating) {
        set.setBusy(true);
        setFailure(set, {});
    }
    // Taken before the first suspension, while fetchWhere is still starting its fetches.
    const std::shared_ptr<Tally> tally = mStarting ? mStarting : std::make_shared<Tally>();
    ++tally->pending;
    std::optional<T> result;
    QString failure;
    bool unreachable = false;
    bool sessionOver = false;
    try {
        result = co_await request(mDashboards->query());
    } catch (const ServerUnreachable& error) {
        failure = errorText(error);
        unreachable = true;
    } catch (const SessionEnded&) {
        sessionOver = true;
    } catch (const std::exception& error) {
        failure = errorText(error);
    }
    if (!self)
        co_return;
    if (result) {
        setFailure(set, {});
        set.set(std::move(*result));
        if (stored)
            stored();
    } else if (!sessionOver && !set.hasValue()) {
        // Data already on screen stays; a card with nothing to show says it could not load.
        setFailure(set, failureLine());
    }
    if (unreachable)
        tally->unreachable.append(failure);
    else if (!sessionOver)
        ++tally->answered;
    if (!result && !unreachable && !sessionOver)
        tellFailure(failure, clearMessages);
    if (--tally->pending == 0)
        conclude(*tally);
    // Cleared with its own signal even after a failure, or the card would spin until the next load.
    set.setBusy(false);
}

void SalesController::tellFailure(const QString& failure, bool clearMessages) {
    if (mAnnouncedLoads > 0)
        // The load's closing message clears the queue: the failure is told after it.
        mHeldFailures.append(failure);
    else
        showMessage(failure, clearMessages);
}

void SalesController::conclude(const Tally& tally) {
    if (tally.answered > 0) {
        serverAnswered();
        // The server is there: these are failures like any other.
        for (const QString& failure : tally.unreachable)
            tellFailure(failure, false);
    } else if (!tally.unreachable.isEmpty()) {
        serverUnreachable();
    }
}

void SalesController::setFailure(const DataSetHolder<SalesController>& set, const QString& line) {
    for (const Load& load : mLoads) {
        if (load.dataSet != &set)
            continue;
        if (mFailures.value(load.key).toString() == line)
            return;
        if (line.isEmpty())
            mFailures.remove(load.key);
        else
            mFailures.insert(load.key, line);
        Q_EMIT failuresChanged();
        return;
    }
}

void SalesController::serverUnreachable() {
    if (!mServerAway)
        mOutageUntold = true;
    setServerAway(true);
    if (mAnnouncedLoads > 0) {
        mAwayDuringLoad = true;
        return;
    }
    // One message an outage, not one a card or a tick; at once, in place of whatever is shown (queued
    // behind a load's closing message, it could be withdrawn before anyone saw it).
    if (std::exchange(mOutageUntold, false))
        showMessage(outageText(), true);
}

void SalesController::serverAnswered() {
    if (!mServerAway)
        return;
    setServerAway(false);
    mOutageUntold = false;
    if (mDashboards)
        mDashboards->messages()->withdraw(outageText());
}

void SalesController::setServerAway(bool away) {
    if (mServerAway == away)
        return;
    mServerAway = away;
    Q_EMIT serverAwayChanged();
}

void SalesController::retry(const QString& key) {
    for (const Load& load : mLoads)
        if (load.key == key)
            load.fetch();
}

void SalesController::clearWhere(const std::function<bool(const Load&)>& stale) {
    for (const Load& load : mLoads)
        if (stale(load))
            load.dataSet->clear();
}

QCoro::Task<void> SalesController::fetchWhere(std::function<bool(const Load&)> wanted) {
    QPointer<SalesController> self(this);
    std::vector<QCoro::Task<void>> started;
    mStarting = std::make_shared<Tally>();
    for (const Load& load : mLoads)
        if (wanted(load))
            started.push_back(load.fetch());
    mStarting.reset();
    const int running = static_cast<int>(started.size());
    mFetchesRunning += running;
    // The controller may be gone from here on: each fetch guards itself.
    for (QCoro::Task<void>& fetch : started)
        co_await fetch;
    if (self)
        mFetchesRunning -= running;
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
    // Nothing came: saying "carregados!" would be false. A load the user asked for is answered even
    // when the outage was told already.
    if (std::exchange(mAwayDuringLoad, false)) {
        mOutageUntold = false;
        if (mDashboards)
            mDashboards->showMessage(mContext, outageText(), true);
    } else if (mDashboards) {
        mDashboards->showLoadConcluded(mContext);
    }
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
    mTimer.start(Clock::minutes(std::clamp(mTimeToUpdate, 0, maxTimeToUpdate)));
}

void SalesController::tick() {
    if (!mActive) {
        mTickHeld = true;
        return;
    }
    // Never a second load beside one still running (a slow server, a reload by hand): wait a period.
    if (mFetchesRunning > 0) {
        setTimer(mTimerContext);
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
