#include "session/web_service.h"

#include "session/auth_controller.h"
#include "session/connection_data.h"
#include "session/preference_utils.h"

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

QCoro::Task<HttpResponse> WebService::get(QUrl uri) {
    // The check may refresh the token or sign out; this request goes with the token held now.
    validateToken();
    co_return co_await HttpClient::send(QStringLiteral("GET"), uri, getHeaders());
}
