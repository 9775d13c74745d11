#pragma once

#include "session/http_client.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

// The client of the data interface: URLs from the stored connection settings, the fixed headers with
// the company database and the session token, and authenticated GETs.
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
    // The GET leaves only once the token check has ended, so it never carries a token that the check
    // is about to replace. A 403 gets one refresh (shared with every other request refused meanwhile)
    // and one retry; a refused retry ends the session. The answer is handed back whatever its status.
    // Fails with SessionEnded when there is no session to send, and with ServerUnreachable when the
    // server gave no answer (the session is kept).
    static QCoro::Task<HttpResponse> get(QUrl uri, std::optional<std::chrono::milliseconds> timeLimit = {});
};
