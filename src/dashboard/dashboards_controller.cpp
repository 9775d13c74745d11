#include "dashboard/dashboards_controller.h"

#include "common/clock.h"
#include "common/tempo.h"
#include "common/wexo_error.h"
#include "dashboard/look_back.h"
#include "dashboard/wexo_web_service.h"
#include "session/acesso.h"
#include "session/auth_controller.h"
#include "session/menus.h"
#include "session/preference_utils.h"
#include "session/preferences.h"

#include <QPointer>
#include <algorithm>
#include <chrono>
#include <cstdlib>

DashboardsController::DashboardsController(QObject* parent)
    : QObject(parent)
    , mTempoReal(Preferences::get<bool>(DashKeys::TEMPO_REAL))
    , mCurrentPage(QStringLiteral("sales-dashboard"))
    , mStore(Preferences::get<int>(DashKeys::LOJA_SELECIONADA)) {
    mStoresRetry.setSingleShot(true);
    connect(&mStoresRetry, &QTimer::timeout, this, [this] { getStores(); });
    mInitialStores.emplace(getStores());
    setDates();
}

DashboardsController::~DashboardsController() = default;

const QList<DashboardEntry>& DashboardsController::dashboards() {
    static const QList<DashboardEntry> table{
        {QStringLiteral("sales-dashboard"), QStringLiteral("Vendas"), QStringLiteral("SalesDashboard")}};
    return table;
}

QVariantList DashboardsController::dashboardsVariant() const {
    QVariantList list;
    for (const DashboardEntry& entry : dashboards())
        list.append(QVariantMap{{QStringLiteral("key"), entry.key},
                                {QStringLiteral("name"), entry.name},
                                {QStringLiteral("dashboard"), entry.dashboard}});
    return list;
}

QString DashboardsController::page() const {
    for (const DashboardEntry& entry : dashboards())
        if (entry.key == mCurrentPage)
            return entry.dashboard;
    return {};
}

void DashboardsController::setBegin(const MicroDateTime& begin) {
    const bool changed = !(begin == mBeginDate);
    mBeginDate = begin;
    if (changed)
        Q_EMIT beginDateChanged();
}

void DashboardsController::setEnd(const MicroDateTime& end) {
    const bool changed = !(end == mEndDate);
    mEndDate = end;
    if (changed)
        Q_EMIT endDateChanged();
}

void DashboardsController::setPeriod(const MicroDateTime& begin, const MicroDateTime& end) {
    setBegin(begin);
    setEnd(end);
}

void DashboardsController::setStoreValue(int id) {
    if (id == mStore)
        return;
    mStore = id;
    Q_EMIT storeChanged();
}

void DashboardsController::setDates() {
    const auto [begin, end] = defaultPeriod(mTempoReal);
    setPeriod(begin, end);
}

std::pair<MicroDateTime, MicroDateTime> DashboardsController::defaultPeriod(bool tempoReal) {
    const MicroDateTime now = Clock::now();
    if (tempoReal)
        return {MicroDateTime::local(now.date().year(), now.date().month(), now.date().day()), now};
    MicroDateTime begin = MicroDateTime::local(now.date().year(), now.date().month(), 1);
    if (!verifyDate(begin))
        begin = now.addDays(-Preferences::get<int>(DashKeys::DIAS_CONSULTA));
    return {begin, now};
}

bool DashboardsController::verifyDate(const MicroDateTime& date) {
    return LookBack::allows(date);
}

QCoro::Task<void> DashboardsController::getStores() {
    QPointer<DashboardsController> self(this);
    // A refused session has ended already, and these pages go with it.
    const bool valid = co_await WexoWebService::validate();
    if (!self || !valid)
        co_return;
    // Without the dashboard nothing is loaded, and the server refuses the store list to such a user:
    // no stores, so that the page goes on to say why there is nothing to see.
    if (!Menus::verificar(Menus::EDV)) {
        mStores.emplace();
        mStoreList.setStores({});
        Q_EMIT storesChanged();
        co_return;
    }

    const StoresAnswer answer = co_await fetchStores();
    if (!self)
        co_return;
    // Refused even after a fresh token: the session has ended.
    if (answer.status == 403)
        co_return;
    if (!answer.stores) {
        // Twice as long each time, up to a minute: a server that is down is not pressed.
        const int seconds = std::min(2 << std::min(mStoresFailures, 5), 60);
        ++mStoresFailures;
        mStoresRetry.start(std::chrono::seconds(seconds));
        // In place of the last try's message, which no longer holds.
        mMessages.show(
            errorText(QStringLiteral("Não foi possível carregar as lojas (%1). Nova tentativa em %2 s.")
                          .arg(answer.failure)
                          .arg(seconds)),
            true);
        co_return;
    }
    mStoresFailures = 0;

    const bool mayChange = Acesso::verificar(Acesso::DAL);
    StoreChoice choice =
        chooseStore(*answer.stores, mStore, mayChange, PreferenceUtils::getInt(Settings::lojaFunc));
    setStoreValue(choice.store);
    if (choice.stores) {
        mStores = std::move(choice.stores);
        mStoreList.setStores(*mStores);
        Q_EMIT storesChanged();
    }
    if (!mayChange)
        co_await Preferences::set(DashKeys::LOJA_SELECIONADA, mStore);
}

QCoro::Task<void> DashboardsController::storesLoaded() {
    if (mInitialStores)
        co_await *mInitialStores;
}

QCoro::Task<void> DashboardsController::setStore(int id) {
    setStoreValue(id);
    co_await Preferences::set(DashKeys::LOJA_SELECIONADA, id);
}

QCoro::Task<void> DashboardsController::alternarUsarConsultaEmTempoReal(bool value) {
    if (mTempoReal != value) {
        mTempoReal = value;
        Q_EMIT usarConsultaEmTempoRealChanged();
    }
    setDates();
    co_await Preferences::set(DashKeys::TEMPO_REAL, value);
}

// Owned by this controller: nothing of them resumes once it is gone.
void DashboardsController::setStoreNow(int id) {
    QCoro::connect(setStore(id), this, [] {});
}

void DashboardsController::alternarUsarConsultaEmTempoRealNow(bool value) {
    QCoro::connect(alternarUsarConsultaEmTempoReal(value), this, [] {});
}

void DashboardsController::changePage(const QString& key) {
    bool known = false;
    for (const DashboardEntry& entry : dashboards())
        known = known || entry.key == key;
    if (!known || key == mCurrentPage)
        return;
    mCurrentPage = key;
    Q_EMIT currentPageChanged();
    Q_EMIT pageChanged();
}

void DashboardsController::logOut(PageHandle* context) {
    const bool asked = PageHandle::isShown(context);
    mMessages.clearAll();
    tellSignOut(AuthController::instance().logOut(), asked ? &PassingMessages::window() : nullptr);
}

QCoro::Task<void> DashboardsController::tellSignOut(QCoro::Task<void> signOut,
                                                    QPointer<PassingMessages> messages) {
    QString failure;
    bool failed = false;
    try {
        co_await std::move(signOut);
    } catch (const std::exception& error) {
        failed = true;
        failure = errorText(error);
    }
    if (!messages)
        co_return;
    messages->show(failed ? QStringLiteral("Algo deu errado ao deslogar\n") + failure
                          : QStringLiteral("Deslogado com sucesso!"),
                   true);
}

void DashboardsController::showMessage(PageHandle* context, const QString& text, bool clear, bool loading) {
    if (!PageHandle::isShown(context))
        return;
    mMessages.show(text, clear, loading);
}

QString DashboardsController::periodText(const MicroDateTime& moment) const {
    return Tempo::yearDay(moment.dateTime());
}

void DashboardsController::showLoadData(PageHandle* context) {
    showMessage(context,
                QStringLiteral("Carregando dados da loja: ") + QString::number(mStore) +
                    QStringLiteral(" e data entre ") + periodText(mBeginDate) + QStringLiteral(" e ") +
                    periodText(mEndDate) + u'!',
                false, true);
}

void DashboardsController::showLoadConcluded(PageHandle* context) {
    showMessage(context,
                QStringLiteral("Dados da loja ") + QString::number(mStore) +
                    QStringLiteral(" e do período entre ") + periodText(mBeginDate) + QStringLiteral(" e ") +
                    periodText(mEndDate) + QStringLiteral(" carregados!"),
                true);
}
