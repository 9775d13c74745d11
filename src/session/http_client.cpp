#include "session/http_client.h"

#include "session/http_body.h"

#include <QCoreApplication>
#include <QCoro/QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <array>
#include <memory>
#include <set>
#include <vector>

namespace {
QNetworkAccessManager& nextManager() {
    // Owned by the application object, so they go before Qt's own teardown.
    static std::array<QPointer<QNetworkAccessManager>, HttpClient::poolSize> managers;
    static std::size_t next = 0;
    auto& slot = managers[next];
    next = (next + 1) % managers.size();
    if (!slot)
        slot = new QNetworkAccessManager(QCoreApplication::instance());
    return *slot;
}

bool sameOrigin(const QUrl& a, const QUrl& b) {
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port() == b.port();
}

std::set<QNetworkReply*>& inFlight() {
    static std::set<QNetworkReply*> replies;
    return replies;
}

bool gotNoHttpAnswer(const QNetworkReply& reply) {
    // Connection-level (1-99) and proxy (100-199) errors mean there is no answer to hand back.
    const int code = reply.error();
    return !reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid() || (code > 0 && code < 200);
}
} // namespace

void HttpClient::abortAll() {
    // Aborting finishes the reply at once, which resumes its request and unregisters it: work on a copy.
    const std::vector<QNetworkReply*> replies(inFlight().begin(), inFlight().end());
    // One that has its answer already (an error status included) is only waiting to be read; aborting
    // it would set a second error, which Qt refuses with a warning.
    for (QNetworkReply* reply : replies)
        if (inFlight().count(reply) && !reply->isFinished() && reply->error() == QNetworkReply::NoError)
            reply->abort();
}

RequestLimits& requestLimits() {
    static RequestLimits limits;
    return limits;
}

QString HttpResponse::text() const {
    return decodeBody(body, contentType);
}

QCoro::Task<HttpResponse> HttpClient::send(QString method, QUrl url, HttpHeaders headers, QByteArray body,
                                           std::optional<std::chrono::milliseconds> timeLimit,
                                           Lifetime lifetime) {
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(1);
    for (const auto& [name, value] : headers) {
        if (!isHeaderSafe(name) || !isHeaderSafe(value))
            throw WexoError(QStringLiteral("O cabeçalho %1 contém caracteres inválidos.").arg(name));
        request.setRawHeader(name.toUtf8(), value.toUtf8());
    }

    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(
        nextManager().sendCustomRequest(request, method.toLatin1(), body),
        [](QNetworkReply* r) { r->deleteLater(); });

    // Registered while it waits, whichever way the wait ends (the frame may even be destroyed).
    struct Registration {
        QNetworkReply* reply;
        explicit Registration(QNetworkReply* r)
            : reply(r) {
            inFlight().insert(r);
        }
        ~Registration() { inFlight().erase(reply); }
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;
    };
    std::optional<Registration> registration;
    if (lifetime == Lifetime::pages)
        registration.emplace(reply.get());

    // Asked before anything goes to the new address: only the same origin gets the headers again.
    std::optional<QString> refusedRedirect;
    QObject::connect(reply.get(), &QNetworkReply::redirected, reply.get(),
                     [&refusedRedirect, &url, r = reply.get()](const QUrl& target) {
                         if (sameOrigin(url, url.resolved(target))) {
                             Q_EMIT r->redirectAllowed();
                             return;
                         }
                         const QVariant status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute);
                         const QString reason =
                             r->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
                         refusedRedirect =
                             (status.isValid() ? QString::number(status.toInt()) : QStringLiteral("3xx")) +
                             (reason.isEmpty() ? QString() : u' ' + reason);
                         r->abort();
                     });

    // The manager starts a request on the event loop's next pass; while a page is being built that pass
    // can be tens of milliseconds away, so start it now (the wait below sees a reply already finished).
    QCoreApplication::sendPostedEvents(reply.get(), QEvent::MetaCall);

    bool timedOut = false;
    QTimer limit;
    if (timeLimit) {
        limit.setSingleShot(true);
        // A coarse timer may fire up to 5 % early, cutting off an answer still within its limit.
        limit.setTimerType(Qt::PreciseTimer);
        QObject::connect(&limit, &QTimer::timeout, reply.get(), [&timedOut, r = reply.get()] {
            // The answer came in the same turn of the event loop: it is in time.
            if (r->isFinished())
                return;
            timedOut = true;
            r->abort();
        });
        limit.start(*timeLimit);
    }

    co_await reply.get();
    limit.stop();

    if (timedOut)
        throw RequestTimedOut(QStringLiteral("Tempo esgotado"));
    if (refusedRedirect)
        throw WexoError(
            QStringLiteral("O servidor respondeu %1, um redirecionamento para outro endereço, que "
                           "não é seguido.")
                .arg(*refusedRedirect));
    if (gotNoHttpAnswer(*reply))
        throw ServerUnreachable(reply->errorString());

    HttpResponse response;
    response.method = method;
    response.url = url;
    response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    response.reasonPhrase = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    response.contentType = reply->rawHeader("Content-Type");
    response.body = reply->readAll();
    co_return response;
}
