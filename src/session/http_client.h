#pragma once

#include "common/wexo_error.h"
#include "session/request_limits.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QPair>
#include <QUrl>
#include <chrono>
#include <optional>

using HttpHeaders = QList<QPair<QString, QString>>;

struct HttpResponse {
    QString method;
    QUrl url;
    int status = 0;
    QString reasonPhrase;
    QByteArray contentType;
    QByteArray body;

    // The body decoded by its charset (Latin-1 when none); throws WexoError when it cannot be.
    QString text() const;
};

// No HTTP answer at all: refused, unknown host, dropped, or silent. Unlike an answer that refuses,
// this says nothing about the session; the next try may well get through.
class ServerUnreachable : public WexoError {
public:
    using WexoError::WexoError;
};

// No answer within the request's time limit.
class RequestTimedOut : public ServerUnreachable {
public:
    using ServerUnreachable::ServerUnreachable;
};

// Sends HTTP requests through a small pool of network managers: one manager queues a seventh request
// to a host behind six connections, and the dashboard loads its data sets really in parallel.
class HttpClient {
public:
    // Whether abortAll() ends the request.
    enum class Lifetime { pages, own };

    // Completes with the answer whatever its status. A request that gets no HTTP answer (refused,
    // unknown host, TLS refused, connection dropped) fails with ServerUnreachable and the network's own
    // text; one that passes `timeLimit` fails with RequestTimedOut. A header value holding a control
    // character is refused before anything is sent. A redirect is followed only once and only to the
    // same scheme, host and port, so the headers (the token) never reach another server; any other
    // redirect fails with its status.
    static QCoro::Task<HttpResponse> send(QString method, QUrl url, HttpHeaders headers, QByteArray body = {},
                                          std::optional<std::chrono::milliseconds> timeLimit = std::nullopt,
                                          Lifetime lifetime = Lifetime::pages);

    // Abandons every request of the pages still waiting for its answer: each fails at once with the
    // network's "canceled" text. Signing out calls it, so nothing the discarded pages asked for stays
    // open; requests with their own lifetime (the revoke) go on.
    static void abortAll();

    static constexpr int poolSize = 4;
};
