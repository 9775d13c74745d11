#pragma once

#include "session/http_client.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

// The client of the data interface: URLs from the stored connection settings, the fixed headers with
// the company database and the session token, and authenticated GETs without a time limit.
class WebService {
public:
    // Appended to the fixed headers of every request; one with a fixed header's name replaces it.
    static HttpHeaders& customHeaders();

    // "http[s]://ip[:port]/api/v1/" + path, built afresh on every call.
    static QString getUrl(const QString& path);
    // getUrl parsed; a text that is no valid URL is refused with the parser's reason, a URL without a
    // host (no address stored, or one refused) with a message of its own (WexoError).
    static QUrl getUri(const QString& path);
    static HttpHeaders getHeaders();

    static QCoro::Task<bool> validateToken();
    // Starts a token check beside the request without waiting for it, and sends the GET with the token
    // held now. The answer is handed back whatever its status.
    static QCoro::Task<HttpResponse> get(QUrl uri);
};
