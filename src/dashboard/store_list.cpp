#include "dashboard/store_list.h"

#include "common/json_number.h"
#include "session/web_service.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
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
        const std::optional<int> id = wholeNumber(record.value(QLatin1String("loja")));
        const QJsonValue name = record.value(QLatin1String("lojad"));
        if (!id || !name.isString())
            return std::nullopt;
        stores.append({*id, name.toString()});
    }
    return stores;
}
} // namespace

QCoro::Task<StoresAnswer> fetchStores() {
    StoresAnswer result;
    try {
        const HttpResponse answer =
            co_await WebService::get(WebService::getUri(QStringLiteral("stores")), requestLimits().stores);
        result.status = answer.status;
        if (answer.status == 200)
            result.stores = parseStores(answer.text());
        if (!result.stores)
            result.failure =
                answer.status == 200
                    ? QStringLiteral("resposta inválida")
                    : QStringLiteral("%1 %2").arg(answer.status).arg(answer.reasonPhrase).trimmed();
    } catch (const WexoError& error) {
        result = {};
        result.failure = error.message();
    } catch (const std::exception& error) {
        result = {};
        result.failure = QString::fromUtf8(error.what());
    }
    co_return result;
}

StoreChoice chooseStore(const QList<StoreEntry>& answer, int current, bool mayChange, int ownStore) {
    if (mayChange) {
        QList<StoreEntry> stores{{0, QStringLiteral("Todas")}};
        bool known = false;
        for (const StoreEntry& s : answer) {
            stores.append(s);
            known = known || s.id == current;
        }
        return {std::move(stores), known ? current : 0};
    }
    for (const StoreEntry& s : answer)
        if (s.id == ownStore)
            return {QList<StoreEntry>{s}, ownStore};
    return {std::nullopt, ownStore};
}
