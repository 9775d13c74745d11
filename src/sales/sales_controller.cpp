#include "sales/sales_controller.h"

#include "common/clock.h"
#include "common/wexo_error.h"
#include "session/preferences.h"

#include <QPointer>
#include <algorithm>
#include <limits>

namespace {
QString failureText(const std::exception& error) {
    if (const auto* ours = dynamic_cast<const WexoError*>(&error))
        return ours->displayText();
    return QStringLiteral("Exception: ") + QString::fromLocal8Bit(error.what());
}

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
    , mTimeToUpdate(Preferences::get<int>(DashKeys::TEMPO_ATUALIZAR))
    , mLastUpdate(Clock::now()) {
    mTimer.setSingleShot(true);
    connect(&mTimer, &QTimer::timeout, this, [this] { update(mTimerContext); });
}

// The timer is a member: a refresh still pending dies with the controller.
SalesController::~SalesController() = default;

void SalesController::setDashboardsController(DashboardsController* dashboards) {
    if (mDashboards == dashboards)
        return;
    mDashboards = dashboards;
    Q_EMIT dashboardsControllerChanged();
}

void SalesController::setMonthlyVariationYear(int year) {
    if (mMonthlyVariationYear == year)
        return;
    mMonthlyVariationYear = year;
    Q_EMIT monthlyVariationYearChanged();
}

QStringList SalesController::graficoProdutosTitulos() {
    QStringList titles;
    for (const GraficoProdutos& g : GraficoProdutos::values())
        titles.append(g.titulo());
    return titles;
}

QVariant SalesController::headerValuesVariant() const {
    return mHeaderValues ? QVariant(toVariantList(*mHeaderValues)) : QVariant();
}

QVariant SalesController::productsDataVariant() const {
    return recordsVariant(mProductsData);
}

QVariant SalesController::monthlyVariationVariant() const {
    if (!mMonthlyVariation)
        return {};
    QVariantList list;
    for (const auto& [month, total] : *mMonthlyVariation)
        list.append(QVariantMap{{QStringLiteral("month"), month}, {QStringLiteral("total"), total}});
    return list;
}

QVariant SalesController::salesByStoreVariant() const {
    return recordsVariant(mSalesByStore);
}

QVariant SalesController::salesBySellerVariant() const {
    return recordsVariant(mSalesBySeller);
}

QVariant SalesController::averageTicketVariant() const {
    if (!mAverageTicket)
        return {};
    QVariantList list;
    for (double v : *mAverageTicket)
        list.append(v);
    return list;
}

QVariant SalesController::salesByPaymentMethodVariant() const {
    return recordsVariant(mSalesByPaymentMethod);
}

void SalesController::setFlag(bool SalesController::*flag, bool value, Signal signal) {
    if (this->*flag == value)
        return;
    this->*flag = value;
    Q_EMIT(this->*signal)();
}

template <class T> void SalesController::clearData(std::optional<T> SalesController::*field, Signal signal) {
    if (!(this->*field))
        return;
    (this->*field).reset();
    Q_EMIT(this->*signal)();
}

bool SalesController::anyDataPresent() const {
    return mHeaderValues || mProductsData || mMonthlyVariation || mSalesByStore || mSalesBySeller ||
           mAverageTicket || mSalesByPaymentMethod;
}

void SalesController::showMessage(const QString& text, bool clear) {
    if (mDashboards)
        mDashboards->showMessage(mContext, text, clear);
}

template <class T>
QCoro::Task<void> SalesController::fetch(QCoro::Task<T> request, std::optional<T> SalesController::*field,
                                         Signal dataSignal, bool SalesController::*flag, Signal flagSignal,
                                         bool clearMessages) {
    QPointer<SalesController> self(this);
    if (flag && !mUpdating)
        setFlag(flag, true, flagSignal);
    std::optional<T> result;
    QString failure;
    try {
        result = co_await request;
    } catch (const std::exception& error) {
        failure = failureText(error);
    }
    if (!self)
        co_return;
    if (result) {
        this->*field = std::move(result);
        Q_EMIT(this->*dataSignal)();
    } else {
        showMessage(failure, clearMessages);
    }
    // Cleared with its own signal even after a failure, or the card would spin until the next load.
    if (flag)
        setFlag(flag, false, flagSignal);
}

QCoro::Task<void> SalesController::getHeaderValues() {
    if (!mDashboards)
        co_return;
    co_await fetch(SalesService::values(mDashboards->query()), &SalesController::mHeaderValues,
                   &SalesController::headerValuesChanged, nullptr, nullptr, false);
}

QCoro::Task<void> SalesController::getSalesByPaymentMethod() {
    if (!mDashboards)
        co_return;
    co_await fetch(SalesService::getSalesByPaymentMethod(mDashboards->query()),
                   &SalesController::mSalesByPaymentMethod, &SalesController::salesByPaymentMethodChanged,
                   &SalesController::mLoadingSalesByPaymentMethod,
                   &SalesController::loadingSalesByPaymentMethodChanged, false);
}

QCoro::Task<void> SalesController::getAverageTicket() {
    if (!mDashboards)
        co_return;
    co_await fetch(SalesService::getAverageTicket(mDashboards->query()), &SalesController::mAverageTicket,
                   &SalesController::averageTicketChanged, &SalesController::mLoadingAverageTicket,
                   &SalesController::loadingAverageTicketChanged, false);
}

QCoro::Task<void> SalesController::getSalesBySeller() {
    if (!mDashboards)
        co_return;
    co_await fetch(SalesService::getSalesBySeller(mDashboards->query()), &SalesController::mSalesBySeller,
                   &SalesController::salesBySellerChanged, &SalesController::mLoadingSalesBySeller,
                   &SalesController::loadingSalesBySellerChanged, false);
}

QCoro::Task<void> SalesController::getSalesByStore() {
    if (!mDashboards)
        co_return;
    co_await fetch(SalesService::getSalesByStore(mDashboards->query()), &SalesController::mSalesByStore,
                   &SalesController::salesByStoreChanged, &SalesController::mLoadingSalesByStore,
                   &SalesController::loadingSalesByStoreChanged, false);
}

QCoro::Task<void> SalesController::getMonthlyVariation(int year) {
    if (mLoadingMonthlyVariation != !mUpdating) {
        mLoadingMonthlyVariation = !mUpdating;
        Q_EMIT loadingMonthlyVariationChanged();
    }
    if (mMonthlyVariationYear != year) {
        mMonthlyVariationYear = year;
        Q_EMIT monthlyVariationYearChanged();
    }
    if (!mDashboards) {
        setFlag(&SalesController::mLoadingMonthlyVariation, false,
                &SalesController::loadingMonthlyVariationChanged);
        co_return;
    }
    co_await fetch(SalesService::getMonthlyVariation(mDashboards->query(), year),
                   &SalesController::mMonthlyVariation, &SalesController::monthlyVariationChanged,
                   &SalesController::mLoadingMonthlyVariation,
                   &SalesController::loadingMonthlyVariationChanged, false);
}

QCoro::Task<void> SalesController::getProductsData(std::optional<int> position) {
    if (!mDashboards)
        co_return;
    QPointer<SalesController> self(this);
    if (!mUpdating)
        setFlag(&SalesController::mLoadingProducts, true, &SalesController::loadingProductsChanged);
    std::optional<GraficoProdutos> chosen;
    if (position)
        chosen = GraficoProdutos::at(*position);
    const GraficoProdutos variant = chosen.value_or(mGraficoProdutos);
    std::optional<SalesRecords> result;
    QString failure;
    try {
        result =
            co_await SalesService::getProductsData(mDashboards->query(), variant, mUsarProdutosOtimizados);
    } catch (const std::exception& error) {
        failure = failureText(error);
    }
    if (!self)
        co_return;
    if (result) {
        mProductsData = std::move(result);
        Q_EMIT productsDataChanged();
        if (chosen && !(mGraficoProdutos == *chosen)) {
            mGraficoProdutos = *chosen;
            Q_EMIT graficoProdutosChanged();
        }
    } else {
        showMessage(failure, true);
    }
    setFlag(&SalesController::mLoadingProducts, false, &SalesController::loadingProductsChanged);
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
    mLoadedStore = dashboards.store();
    mLoadedPeriod = period;
    if (!refresh && anyDataPresent()) {
        clearData(&SalesController::mHeaderValues, &SalesController::headerValuesChanged);
        clearData(&SalesController::mProductsData, &SalesController::productsDataChanged);
        clearData(&SalesController::mMonthlyVariation, &SalesController::monthlyVariationChanged);
        clearData(&SalesController::mSalesByStore, &SalesController::salesByStoreChanged);
        clearData(&SalesController::mSalesBySeller, &SalesController::salesBySellerChanged);
        clearData(&SalesController::mAverageTicket, &SalesController::averageTicketChanged);
        clearData(&SalesController::mSalesByPaymentMethod, &SalesController::salesByPaymentMethodChanged);
    }

    QCoro::Task<void> header = getHeaderValues();
    QCoro::Task<void> products = getProductsData();
    QCoro::Task<void> monthly = getMonthlyVariation(mMonthlyVariationYear);
    QCoro::Task<void> stores = getSalesByStore();
    QCoro::Task<void> sellers = getSalesBySeller();
    QCoro::Task<void> ticket = getAverageTicket();
    QCoro::Task<void> payment = getSalesByPaymentMethod();
    co_await header;
    co_await products;
    co_await monthly;
    co_await stores;
    co_await sellers;
    co_await ticket;
    co_await payment;
    if (!self || !mDashboards)
        co_return;

    if (mDashboards->usarConsultaEmTempoReal() && PageHandle::isShown(mContext))
        setTimer(mContext);
    mDashboards->showLoadConcluded(mContext);
}

QCoro::Task<void> SalesController::changeDates(MicroDateTime begin, MicroDateTime end) {
    if (!mDashboards)
        co_return;
    if (begin == mDashboards->beginDate() && end == mDashboards->endDate())
        co_return;
    QPointer<SalesController> self(this);
    mDashboards->setPeriod(begin, end);
    if (!mUpdating) {
        mDashboards->showLoadData(mContext);
        clearData(&SalesController::mHeaderValues, &SalesController::headerValuesChanged);
        clearData(&SalesController::mProductsData, &SalesController::productsDataChanged);
        clearData(&SalesController::mSalesByStore, &SalesController::salesByStoreChanged);
        clearData(&SalesController::mSalesBySeller, &SalesController::salesBySellerChanged);
        clearData(&SalesController::mSalesByPaymentMethod, &SalesController::salesByPaymentMethodChanged);
    }

    QCoro::Task<void> header = getHeaderValues();
    std::optional<QCoro::Task<void>> monthly;
    if (mUpdating && mMonthlyVariationYear == 0)
        monthly.emplace(getMonthlyVariation(0));
    QCoro::Task<void> products = getProductsData();
    QCoro::Task<void> stores = getSalesByStore();
    QCoro::Task<void> sellers = getSalesBySeller();
    QCoro::Task<void> payment = getSalesByPaymentMethod();
    co_await header;
    if (monthly)
        co_await *monthly;
    co_await products;
    co_await stores;
    co_await sellers;
    co_await payment;
    if (!self || !mDashboards)
        co_return;
    if (!mUpdating)
        mDashboards->showLoadConcluded(mContext);
}

QCoro::Task<void> SalesController::changeStore(std::optional<int> id) {
    if (!id || !mDashboards || *id == mDashboards->store())
        co_return;
    QPointer<SalesController> self(this);
    mDashboards->setStore(*id);
    mDashboards->showLoadData(mContext);
    clearData(&SalesController::mHeaderValues, &SalesController::headerValuesChanged);
    clearData(&SalesController::mProductsData, &SalesController::productsDataChanged);
    clearData(&SalesController::mMonthlyVariation, &SalesController::monthlyVariationChanged);
    clearData(&SalesController::mSalesBySeller, &SalesController::salesBySellerChanged);
    clearData(&SalesController::mAverageTicket, &SalesController::averageTicketChanged);
    clearData(&SalesController::mSalesByPaymentMethod, &SalesController::salesByPaymentMethodChanged);

    QCoro::Task<void> header = getHeaderValues();
    QCoro::Task<void> products = getProductsData();
    QCoro::Task<void> monthly = getMonthlyVariation(mMonthlyVariationYear);
    QCoro::Task<void> sellers = getSalesBySeller();
    QCoro::Task<void> ticket = getAverageTicket();
    QCoro::Task<void> payment = getSalesByPaymentMethod();
    co_await header;
    co_await products;
    co_await monthly;
    co_await sellers;
    co_await ticket;
    co_await payment;
    if (self && mDashboards)
        mDashboards->showLoadConcluded(mContext);
}

void SalesController::setTimer(PageHandle* context) {
    mTimer.stop();
    if (!PageHandle::isShown(context))
        return;
    mTimerContext = context;
    // A hand-edited interval beyond what a timer can wait is held at the longest wait.
    const int minutes = std::clamp(mTimeToUpdate, 0, maxTimeToUpdate);
    mTimer.start(minutes * 60 * 1000);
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
        setFlag(&SalesController::mUpdating, false, &SalesController::updatingChanged);
        co_return;
    }

    const MicroDateTime now = Clock::now();
    setFlag(&SalesController::mUpdating, true, &SalesController::updatingChanged);
    QString failure;
    try {
        co_await changeDates(mDashboards->beginDate(), now);
    } catch (const std::exception& error) {
        failure = failureText(error);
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
    setFlag(&SalesController::mUpdating, false, &SalesController::updatingChanged);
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
        failure = failureText(error);
    }
    if (!self)
        co_return;
    if (!failure.isEmpty())
        showMessage(failure, true);
    setFlag(&SalesController::mLoadingProducts, false, &SalesController::loadingProductsChanged);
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
        failure = failureText(error);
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
