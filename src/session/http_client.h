#pragma once

#include "common/wexo_error.h"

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

// No answer within the request's time limit.
class RequestTimedOut : public WexoError {
public:
    using WexoError::WexoError;
};

// Sends HTTP requests through a small pool of network managers: one manager queues a seventh request
// to a host behind six connections, and the dashboard loads its data sets really in parallel.
class HttpClient {
public:
    // Completes with the answer whatever its status. A request that gets no HTTP answer (refused,
    // unknown host, TLS refused, connection dropped) fails with the network's own text; one that passes
    // `timeLimit` fails with RequestTimedOut. A header value holding a control character is refused
    // before anything is sent.
    static QCoro::Task<HttpResponse> send(QString method, QUrl url, HttpHeaders headers, QByteArray body = {},
                                          std::optional<std::chrono::milliseconds> timeLimit = std::nullopt);

    // Abandons every request still waiting for its answer: each fails at once with the network's
    // "canceled" text. Signing out calls it, so nothing the discarded pages asked for stays open.
    static void abortAll();

    static constexpr int poolSize = 4;
};
