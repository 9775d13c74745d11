#include "sales/sales_controller.h"

#include "common/clock.h"

#include <QPointer>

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

template <class Part>
void SalesController::relay(Part* part, void (Part::*from)(), void (SalesController::*to)()) {
    connect(part, from, this, to);
}

SalesController::SalesController(DashboardsController* dashboards, QObject* parent)
    : QObject(parent)
    , mDashboards(dashboards)
    , mData(dashboards, mSettings, [this] { return mRefresh.updating(); })
    , mRefresh(dashboards, mData, mSettings)
    , mOptionsYear(Clock::now().date().year()) {
    relay(&mSettings, &SalesSettings::chartsOrderChanged, &SalesController::chartsOrderChanged);
    relay(&mSettings, &SalesSettings::usarProdutosOtimizadosChanged,
          &SalesController::usarProdutosOtimizadosChanged);
    relay(&mSettings, &SalesSettings::timeToUpdateChanged, &SalesController::timeToUpdateChanged);
    relay(&mData, &SalesDataSets::contextChanged, &SalesController::contextChanged);
    relay(&mData, &SalesDataSets::headerValuesChanged, &SalesController::headerValuesChanged);
    relay(&mData, &SalesDataSets::productsDataChanged, &SalesController::productsDataChanged);
    relay(&mData, &SalesDataSets::graficoProdutosChanged, &SalesController::graficoProdutosChanged);
    relay(&mData, &SalesDataSets::monthlyVariationChanged, &SalesController::monthlyVariationChanged);
    relay(&mData, &SalesDataSets::salesByStoreChanged, &SalesController::salesByStoreChanged);
    relay(&mData, &SalesDataSets::salesBySellerChanged, &SalesController::salesBySellerChanged);
    relay(&mData, &SalesDataSets::averageTicketChanged, &SalesController::averageTicketChanged);
    relay(&mData, &SalesDataSets::salesByPaymentMethodChanged, &SalesController::salesByPaymentMethodChanged);
    relay(&mData, &SalesDataSets::loadingProductsChanged, &SalesController::loadingProductsChanged);
    relay(&mData, &SalesDataSets::loadingMonthlyVariationChanged,
          &SalesController::loadingMonthlyVariationChanged);
    relay(&mData, &SalesDataSets::loadingAverageTicketChanged, &SalesController::loadingAverageTicketChanged);
    relay(&mData, &SalesDataSets::loadingSalesByStoreChanged, &SalesController::loadingSalesByStoreChanged);
    relay(&mData, &SalesDataSets::loadingSalesBySellerChanged, &SalesController::loadingSalesBySellerChanged);
    relay(&mData, &SalesDataSets::loadingSalesByPaymentMethodChanged,
          &SalesController::loadingSalesByPaymentMethodChanged);
    relay(&mData, &SalesDataSets::monthlyVariationYearChanged, &SalesController::monthlyVariationYearChanged);
    relay(&mData, &SalesDataSets::failuresChanged, &SalesController::failuresChanged);
    relay(&mData, &SalesDataSets::serverAwayChanged, &SalesController::serverAwayChanged);
    relay(&mRefresh, &SalesRefresh::updatingChanged, &SalesController::updatingChanged);
    relay(&mData, &SalesDataSets::lastUpdateChanged, &SalesController::lastUpdateChanged);
    relay(&mData, &SalesDataSets::averageTicketYearChanged, &SalesController::averageTicketYearChanged);
    connect(&mData, &SalesDataSets::loadStarting, this, &SalesController::followCalendar);
    connect(&mRefresh, &SalesRefresh::ticked, this, &SalesController::followCalendar);
    relay(&mRefresh, &SalesRefresh::activeChanged, &SalesController::activeChanged);
}

// The parts are members: a refresh still pending dies with the controller.
SalesController::~SalesController() = default;

void SalesController::setDashboardsController(DashboardsController* dashboards) {
    if (mDashboards == dashboards)
        return;
    mDashboards = dashboards;
    mData.setDashboards(dashboards);
    mRefresh.setDashboards(dashboards);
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
    return recordsVariant(mData.salesByPaymentMethod());
}

QString SalesController::failureLine() {
    return SalesDataSets::failureLine();
}

QString SalesController::outageText() {
    return SalesDataSets::outageText();
}

void SalesController::retry(const QString& key) {
    mData.retry(key);
}

QCoro::Task<void> SalesController::getHeaderValues() {
    return mData.getHeaderValues();
}

QCoro::Task<void> SalesController::getSalesByPaymentMethod() {
    return mData.getSalesByPaymentMethod();
}

QCoro::Task<void> SalesController::getAverageTicket() {
    return mData.getAverageTicket();
}

QCoro::Task<void> SalesController::getSalesBySeller() {
    return mData.getSalesBySeller();
}

QCoro::Task<void> SalesController::getSalesByStore() {
    return mData.getSalesByStore();
}

QCoro::Task<void> SalesController::getMonthlyVariation(int year) {
    return mData.getMonthlyVariation(year);
}

QCoro::Task<void> SalesController::getProductsData(std::optional<int> position) {
    return mData.getProductsData(position);
}

QCoro::Task<void> SalesController::alternarGraficoProdutos(std::optional<int> position) {
    return mData.alternarGraficoProdutos(position);
}

QCoro::Task<void> SalesController::getInitialData(PageHandle* context, bool refresh) {
    return mRefresh.getInitialData(context, refresh);
}

QCoro::Task<void> SalesController::changeDates(MicroDateTime begin, MicroDateTime end) {
    return mData.changeDates(begin, end);
}

QCoro::Task<void> SalesController::changeStore(std::optional<int> id) {
    return mData.changeStore(id);
}

QCoro::Task<void> SalesController::update(PageHandle* context) {
    return mRefresh.update(context);
}

void SalesController::setTimer(PageHandle* context) {
    mRefresh.setTimer(context);
}

QCoro::Task<void> SalesController::switchRealTime(bool value, QPointer<QObject> shownBy) {
    return mRefresh.switchRealTime(value, std::move(shownBy));
}

QList<std::pair<int, QString>> SalesController::monthlyVariationOptions() {
    return monthlyVariationOptions(Clock::now().date().year());
}

QList<std::pair<int, QString>> SalesController::monthlyVariationOptions(int year) {
    QList<std::pair<int, QString>> options{{0, QStringLiteral("Últimos")}};
    for (int y = year; y >= year - 9; --y)
        options.append({y, QString::number(y)});
    return options;
}

void SalesController::followCalendar() {
    const int year = Clock::now().date().year();
    if (year == mOptionsYear)
        return;
    mOptionsYear = year;
    Q_EMIT monthlyVariationOptionsChanged();
}

QVariantList SalesController::monthlyVariationOptionsList() const {
    QVariantList list;
    for (const auto& [value, text] : monthlyVariationOptions(mOptionsYear))
        list.append(QVariantMap{{QStringLiteral("value"), value}, {QStringLiteral("text"), text}});
    return list;
}

QCoro::Task<void> SalesController::reorderCharts(QStringList order) {
    return mSettings.reorderCharts(std::move(order));
}

QCoro::Task<void> SalesController::setTimeToUpdate(QString text) {
    QPointer<SalesController> self(this);
    const QString failure = co_await mSettings.setTimeToUpdate(std::move(text));
    if (self && !failure.isEmpty())
        mData.showMessage(failure);
}

QCoro::Task<void> SalesController::alternarUsarProdutosOtimizados(bool value) {
    return mSettings.alternarUsarProdutosOtimizados(value);
}

// QML waits for none of these; each runs on, owned by this controller, and nothing of it resumes once
// the controller is gone.
void SalesController::getInitialDataNow(PageHandle* context, bool refresh) {
    QCoro::connect(getInitialData(context, refresh), this, [] {});
}

void SalesController::changeDatesNow(const QDateTime& begin, const QDateTime& end) {
    QCoro::connect(changeDates(MicroDateTime(begin.toLocalTime()), MicroDateTime(end.toLocalTime())), this,
                   [] {});
}

void SalesController::changeStoreNow(int id) {
    QCoro::connect(changeStore(id), this, [] {});
}

void SalesController::updateNow(PageHandle* context) {
    QCoro::connect(update(context), this, [] {});
}

void SalesController::getMonthlyVariationNow(int year) {
    QCoro::connect(getMonthlyVariation(year), this, [] {});
}

void SalesController::alternarGraficoProdutosNow(int position) {
    QCoro::connect(alternarGraficoProdutos(position), this, [] {});
}

void SalesController::reorderChartsNow(const QStringList& order) {
    QCoro::connect(reorderCharts(order), this, [] {});
}

void SalesController::setTimeToUpdateNow(const QString& text) {
    QCoro::connect(setTimeToUpdate(text), this, [] {});
}

void SalesController::alternarUsarProdutosOtimizadosNow(bool value) {
    QCoro::connect(alternarUsarProdutosOtimizados(value), this, [] {});
}
