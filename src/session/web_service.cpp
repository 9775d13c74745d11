#include "session/web_service.h"

#include "session/auth_controller.h"
#include "session/connection_data.h"
#include "session/preference_utils.h"

#include <QPointer>

HttpHeaders& WebService::customHeaders() {
    static HttpHeaders headers;
    return headers;
}

QString WebService::getUrl(const QString& path) {
    return ConnectionData::baseUrl(ConnectionData::Api::data) + path;
}

QUrl WebService::getUri(const QString& path) {
    const QUrl url(getUrl(path));
    if (!url.isValid())
        throw WexoError(url.errorString());
    // No address stored, or one its rule refused: nothing to send the request to.
    if (url.host().isEmpty())
        throw WexoError(QStringLiteral("O endereço do servidor não está configurado."));
    return url;
}

HttpHeaders WebService::getHeaders() {
    HttpHeaders headers{
        {QStringLiteral("Content-Type"), QStringLiteral("application/json")},
        {QStringLiteral("WEXO-BD"), PreferenceUtils::getString(Settings::empresa)},
        {QStringLiteral("Authorization"), QStringLiteral("Bearer ") + AuthController::instance().token()}};
    for (const auto& custom : customHeaders()) {
        auto same = std::find_if(headers.begin(), headers.end(), [&](const auto& h) {
            return h.first.compare(custom.first, Qt::CaseInsensitive) == 0;
        });
        if (same != headers.end())
            same->second = custom.second;
        else
            headers.append(custom);
    }
    return headers;
}

QCoro::Task<bool> WebService::validateToken() {
    co_return co_await AuthController::instance().validateToken();
}

QCoro::Task<HttpResponse> WebService::get(QUrl uri, std::optional<std::chrono::milliseconds> timeLimit) {
    const std::chrono::milliseconds limit = timeLimit.value_or(requestLimits().data);
    QPointer<AuthController> session(&AuthController::instance());
    co_await session->ensureToken();
    if (!session)
        throw SessionEnded();
    const QString sent = session->token();
    HttpResponse answer = co_await HttpClient::send(QStringLiteral("GET"), uri, getHeaders(), {}, limit);
    if (answer.status != 403 || !session)
        co_return answer;

    // The server may have let the token lapse before our clock did: renew once, then ask again.
    const bool renewed = co_await session->renewRefused(sent);
    if (!renewed || !session)
        co_return answer;
    // The renewed token may itself have lapsed on a slow day; the retry is checked like any request.
    co_await session->ensureToken();
    if (!session)
        throw SessionEnded();
    answer = co_await HttpClient::send(QStringLiteral("GET"), uri, getHeaders(), {}, limit);
    if (answer.status == 403 && session)
        session->logOutNow();
    co_return answer;
}
