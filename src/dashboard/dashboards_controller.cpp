#include "dashboard/dashboards_controller.h"

#include "common/clock.h"
#include "common/tempo.h"
#include "common/wexo_error.h"
#include "dashboard/look_back.h"
#include "session/acesso.h"
#include "session/auth_controller.h"
#include "session/preference_utils.h"
#include "session/preferences.h"
#include "session/web_service.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

// The stores answer, or nothing when it is not an array of {"loja": whole number, "lojad": text}.
std::optional<QList<StoreEntry>> parseStores(const QString& body) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QList<StoreEntry> stores;
    for (const QJsonValue& element : document.array()) {
        if (!element.isObject())
            return std::nullopt;
        const QJsonObject record = element.toObject();
        const QJsonValue id = record.value(QLatin1String("loja"));
        const QJsonValue name = record.value(QLatin1String("lojad"));
        const double number = id.toDouble(std::nan(""));
        if (!id.isDouble() || number != std::trunc(number) || std::fabs(number) > 2e9 || !name.isString())
            return std::nullopt;
        stores.append({static_cast<int>(number), name.toString()});
    }
    return stores;
}
} // namespace

DashboardsController::DashboardsController(QObject* parent)
    : QObject(parent)
    , mTempoReal(Preferences::get<bool>(DashKeys::TEMPO_REAL))
    , mCurrentPage(QStringLiteral("sales-dashboard"))
    , mStore(Preferences::get<int>(DashKeys::LOJA_SELECIONADA)) {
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

QVariant DashboardsController::storesVariant() const {
    if (!mStores)
        return {};
    QVariantList list;
    for (const StoreEntry& s : *mStores)
        list.append(QVariantMap{{QStringLiteral("loja"), s.id}, {QStringLiteral("lojad"), s.name}});
    return list;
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
    const MicroDateTime now = Clock::now();
    if (mTempoReal) {
        setPeriod(MicroDateTime::local(now.date().year(), now.date().month(), now.date().day()), now);
        return;
    }
    MicroDateTime begin = MicroDateTime::local(now.date().year(), now.date().month(), 1);
    if (!verifyDate(begin))
        begin = now.addDays(-Preferences::get<int>(DashKeys::DIAS_CONSULTA));
    setPeriod(begin, now);
}

bool DashboardsController::verifyDate(const MicroDateTime& date) const {
    return LookBack::allows(date);
}

QCoro::Task<void> DashboardsController::getStores() {
    QPointer<DashboardsController> self(this);
    const bool valid = co_await AuthController::instance().validateToken();
    if (!self)
        co_return;
    if (!valid) {
        // The session ends either way; a request with it could only be refused.
        AuthController::instance().logOutNow();
        co_return;
    }

    HttpResponse answer;
    std::optional<QList<StoreEntry>> loaded;
    try {
        const QUrl uri = WebService::getUri(QStringLiteral("stores"));
        answer = co_await WebService::get(uri);
        if (!self)
            co_return;
        if (answer.status == 200)
            loaded = parseStores(answer.text());
    } catch (const std::exception&) {
        // A failed store load shows nothing: the page keeps its placeholder.
        co_return;
    }
    if (!self)
        co_return;
    if (answer.status == 403) {
        AuthController::instance().logOutNow();
        co_return;
    }
    if (!loaded)
        co_return;

    if (Acesso::verificar(Acesso::DAL)) {
        QList<StoreEntry> stores{{0, QStringLiteral("Todas")}};
        bool known = false;
        for (const StoreEntry& s : *loaded) {
            stores.append(s);
            known = known || s.id == mStore;
        }
        if (!known)
            setStoreValue(0);
        mStores = std::move(stores);
        Q_EMIT storesChanged();
        co_return;
    }

    setStoreValue(PreferenceUtils::getInt(QStringLiteral("lojafunc")));
    for (const StoreEntry& s : *loaded) {
        if (s.id == mStore) {
            mStores = QList<StoreEntry>{s};
            Q_EMIT storesChanged();
            break;
        }
    }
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

void DashboardsController::setStoreNow(int id) {
    setStore(id);
}

void DashboardsController::alternarUsarConsultaEmTempoRealNow(bool value) {
    alternarUsarConsultaEmTempoReal(value);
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
    struct Outcome {
        bool failed = false;
        QString text;
    };
    auto outcome = std::make_shared<Outcome>();
    [](std::shared_ptr<Outcome> result) -> QCoro::Task<void> {
        try {
            co_await AuthController::instance().logOut();
        } catch (const WexoError& error) {
            result->failed = true;
            result->text = error.displayText();
        } catch (const std::exception& error) {
            result->failed = true;
            result->text = QStringLiteral("Exception: ") + QString::fromLocal8Bit(error.what());
        }
    }(outcome);
    showMessage(context, QStringLiteral("Deslogado com sucesso!"), true);
    if (outcome->failed)
        showMessage(context, QStringLiteral("Algo deu errado ao deslogar\n") + outcome->text, true);
}

void DashboardsController::showMessage(PageHandle* context, const QString& text, bool clear, bool loading) {
    if (!PageHandle::isShown(context))
        return;
    mMessages.show(text, clear, loading);
    Q_EMIT messageShown(text);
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
