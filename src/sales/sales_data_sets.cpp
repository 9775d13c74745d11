#include "sales/sales_data_sets.h"

#include "common/clock.h"
#include "common/wexo_error.h"
#include "sales/sales_settings.h"
#include "session/auth_controller.h"
#include "session/preferences.h"

#include <QPointer>
#include <vector>

SalesDataSets::SalesDataSets(DashboardsController* dashboards, const SalesSettings& settings,
                             std::function<bool()> quiet, QObject* parent)
    : QObject(parent)
    , mDashboards(dashboards)
    , mSettings(settings)
    , mQuiet(std::move(quiet))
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
           .fetch = [this] { return getAverageTicket(); },
           .store = true},
          {.key = QStringLiteral("sales_by_payment_method"),
           .dataSet = &mSalesByPaymentMethod,
           .fetch =
               [this] { return fetchInto(mSalesByPaymentMethod, &SalesService::getSalesByPaymentMethod); },
           .period = true,
           .store = true},
      }}
    , mLastUpdate(Clock::now()) {}

void SalesDataSets::showMessage(const QString& text, bool clear) {
    if (mDashboards)
        mDashboards->showMessage(mContext, text, clear);
}

QString SalesDataSets::failureLine() {
    return QStringLiteral("Não foi possível carregar estes dados.");
}

QString SalesDataSets::outageText() {
    return QStringLiteral(
        "Não foi possível conectar ao servidor. Os dados na tela são da última atualização.");
}

template <class T, class Request>
QCoro::Task<void> SalesDataSets::fetchInto(Set<T>& set, Request request, bool clearMessages,
                                           std::function<void()> stored) {
    if (!mDashboards) {
        set.setBusy(false);
        co_return;
    }
    QPointer<SalesDataSets> self(this);
    // A quiet tick leaves a card that could not load as it is until data comes.
    if (!mQuiet()) {
        set.setBusy(true);
        setFailure(set, {});
    }
    // Taken before the first suspension, while fetchWhere is still starting its fetches.
    const std::shared_ptr<Tally> tally = mStarting ? mStarting : newTally();
    ++tally->pending;
    // Every fetch counts, whoever started it (a load, a retry, a year or products view picked), so a
    // timed refresh never starts beside one.
    ++mFetchesRunning;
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
    --mFetchesRunning;
    if (result) {
        setFailure(set, {});
        ++tally->stored;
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
    // Cleared with its own signal even after a failure, or the card would spin until the next load.
    set.setBusy(false);
    if (--tally->pending == 0)
        conclude(*tally);
}

void SalesDataSets::tellFailure(const QString& failure, bool clearMessages) {
    if (mAnnouncedLoads > 0)
        // The load's closing message clears the queue: the failure is told after it.
        mHeldFailures.append(failure);
    else
        showMessage(failure, clearMessages);
}

std::shared_ptr<SalesDataSets::Tally> SalesDataSets::newTally() const {
    auto tally = std::make_shared<Tally>();
    tally->startedAt = Clock::now();
    return tally;
}

void SalesDataSets::conclude(const Tally& tally) {
    // "Última atualização" is the last load that brought something, whatever started it.
    if (tally.stored > 0 && !(tally.startedAt == mLastUpdate)) {
        mLastUpdate = tally.startedAt;
        Q_EMIT lastUpdateChanged();
    }
    if (tally.answered > 0) {
        serverAnswered();
        // The server is there: these are failures like any other.
        for (const QString& failure : tally.unreachable)
            tellFailure(failure, false);
    } else if (!tally.unreachable.isEmpty()) {
        serverUnreachable();
    }
}

void SalesDataSets::setFailure(const DataSetHolder<SalesDataSets>& set, const QString& line) {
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

void SalesDataSets::serverUnreachable() {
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

void SalesDataSets::serverAnswered() {
    if (!mServerAway)
        return;
    setServerAway(false);
    mOutageUntold = false;
    if (mDashboards)
        mDashboards->messages()->withdraw(outageText());
}

void SalesDataSets::setServerAway(bool away) {
    if (mServerAway == away)
        return;
    mServerAway = away;
    Q_EMIT serverAwayChanged();
}

void SalesDataSets::retry(const QString& key) {
    // Owned by this object: nothing of it resumes once the page's data are gone.
    QCoro::connect(fetchWhere([key](const Load& load) { return load.key == key; }), this, [] {});
}

void SalesDataSets::clearWhere(const std::function<bool(const Load&)>& stale) {
    for (const Load& load : mLoads)
        if (stale(load))
            load.dataSet->clear();
}

QCoro::Task<void> SalesDataSets::fetchWhere(std::function<bool(const Load&)> wanted) {
    std::vector<QCoro::Task<void>> started;
    Q_EMIT loadStarting();
    mStarting = newTally();
    for (const Load& load : mLoads)
        if (wanted(load))
            started.push_back(load.fetch());
    mStarting.reset();
    // The controller may be gone from here on: each fetch guards itself.
    for (QCoro::Task<void>& fetch : started)
        co_await fetch;
}

QCoro::Task<void> SalesDataSets::getHeaderValues() {
    return mLoads[headerLoad].fetch();
}

QCoro::Task<void> SalesDataSets::getSalesByPaymentMethod() {
    return mLoads[paymentLoad].fetch();
}

QCoro::Task<void> SalesDataSets::getAverageTicket() {
    // The year is taken as the request leaves, and named on the card once its tickets came.
    const int year =
        SalesService::averageTicketYear(mDashboards ? mDashboards->beginDate() : Clock::now(), Clock::now());
    mAverageTicketAsked = year;
    return fetchInto(
        mAverageTicket,
        [year](DashboardQuery query) { return SalesService::getAverageTicket(std::move(query), year); },
        false,
        [this, year] {
            if (mAverageTicketYear != year) {
                mAverageTicketYear = year;
                Q_EMIT averageTicketYearChanged();
            }
        });
}

bool SalesDataSets::averageTicketYearMoves(const MicroDateTime& begin) const {
    return mAverageTicketAsked &&
           SalesService::averageTicketYear(begin, Clock::now()) != *mAverageTicketAsked;
}

QCoro::Task<void> SalesDataSets::getSalesBySeller() {
    return mLoads[bySellerLoad].fetch();
}

QCoro::Task<void> SalesDataSets::getSalesByStore() {
    return mLoads[byStoreLoad].fetch();
}

QCoro::Task<void> SalesDataSets::getMonthlyVariation(int year) {
    // Announced whatever the mode: the card shows the chosen year at once.
    mMonthlyVariation.setBusy(!mQuiet());
    if (mMonthlyVariationYear != year) {
        mMonthlyVariationYear = year;
        Q_EMIT monthlyVariationYearChanged();
    }
    return fetchInto(mMonthlyVariation, [year](DashboardQuery query) {
        return SalesService::getMonthlyVariation(std::move(query), year);
    });
}

QCoro::Task<void> SalesDataSets::getProductsData(std::optional<int> position) {
    const std::optional<GraficoProdutos> chosen = position ? GraficoProdutos::at(*position) : std::nullopt;
    const GraficoProdutos variant = chosen.value_or(mGraficoProdutos);
    const bool optimized = mSettings.usarProdutosOtimizados();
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

QCoro::Task<bool> SalesDataSets::getInitialData(PageHandle* context, bool refresh) {
    if (!PageHandle::isShown(context) || !mDashboards)
        co_return false;
    QPointer<SalesDataSets> self(this);
    if (mContext != context) {
        mContext = context;
        Q_EMIT contextChanged();
    }
    DashboardsController& dashboards = *mDashboards;
    const std::pair<MicroDateTime, MicroDateTime> period{dashboards.beginDate(), dashboards.endDate()};
    if (mLoadedPeriod && mLoadedStore && *mLoadedPeriod == period && *mLoadedStore == dashboards.store() &&
        !refresh)
        co_return false;

    dashboards.showLoadData(mContext);
    ++mAnnouncedLoads;
    mLoadedStore = dashboards.store();
    mLoadedPeriod = period;
    // A refresh keeps what is shown until each fetch replaces it.
    if (!refresh)
        clearWhere([](const Load&) { return true; });
    co_await fetchWhere([](const Load&) { return true; });
    if (!self)
        co_return false;
    concludeLoad();
    co_return true;
}

void SalesDataSets::concludeLoad() {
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

QCoro::Task<void> SalesDataSets::changeDates(MicroDateTime begin, MicroDateTime end) {
    if (!mDashboards)
        co_return;
    if (begin == mDashboards->beginDate() && end == mDashboards->endDate())
        co_return;
    QPointer<SalesDataSets> self(this);
    // A period in another year may ask for another year's average tickets (so may New Year's Day).
    const bool ticketMoves = averageTicketYearMoves(begin);
    const auto stale = [this, ticketMoves](const Load& load) {
        return load.period || (ticketMoves && load.dataSet == &mAverageTicket);
    };
    mDashboards->setPeriod(begin, end);
    // A real-time tick is quiet: nothing is announced or cleared.
    const bool announced = !mQuiet();
    if (announced) {
        mDashboards->showLoadData(mContext);
        ++mAnnouncedLoads;
        clearWhere(stale);
    }
    const bool ticking = mQuiet() && mMonthlyVariationYear == 0;
    co_await fetchWhere(
        [ticking, stale](const Load& load) { return stale(load) || (ticking && load.followsNow); });
    if (self && announced)
        concludeLoad();
}

QCoro::Task<void> SalesDataSets::changeStore(std::optional<int> id) {
    if (!id || !mDashboards || *id == mDashboards->store())
        co_return;
    QPointer<SalesDataSets> self(this);
    QCoro::connect(mDashboards->setStore(*id), this, [] {});
    mDashboards->showLoadData(mContext);
    ++mAnnouncedLoads;
    clearWhere([](const Load& load) { return load.store; });
    co_await fetchWhere([](const Load& load) { return load.store; });
    if (self)
        concludeLoad();
}

QCoro::Task<void> SalesDataSets::alternarGraficoProdutos(std::optional<int> position) {
    // Positions this program never offers are ignored like an absent one.
    if (!position || !GraficoProdutos::at(*position) || *GraficoProdutos::at(*position) == mGraficoProdutos)
        co_return;
    QPointer<SalesDataSets> self(this);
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
