#pragma once

#include "common/micro_date_time.h"
#include "session/http_client.h"
#include "session/request_limits.h"
#include "session/secret_store.h"
#include "session/signed_in_channel.h"
#include "session/single_flight.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

// There is no session to send a request with (never signed in, signed out, or refused by the server).
class SessionEnded : public WexoError {
public:
    SessionEnded();
};

// The server answered that it no longer accepts the session (401 or 403).
class SessionRefused : public WexoError {
public:
    using WexoError::WexoError;
};

// The one session of the program: signs in, keeps the token and its expiry (in the keychain when the
// user chose to stay signed in), refreshes an expired token, fetches the user's rights after every
// sign-in or refresh, revokes on sign-out, and publishes whether somebody is signed in.
class AuthController : public QObject {
    Q_OBJECT
public:
    // Time limits of the requests; tests shorten them.
    using Limits = RequestLimits;
    static Limits& limits() { return requestLimits(); }

    // Created on first use; creating it starts restoring a saved session.
    static AuthController& instance();
    // Ends the instance (tests; the program keeps it for its whole run).
    static void destroyInstance();
    // Instances created from now on keep the token in memory only, never in the keychain (tools that
    // must leave nothing behind, tests).
    static void setSecretsInMemory(bool inMemory);

    QCoro::Task<void> logIn(QString matr, QString senha, QString empresa);
    QCoro::Task<void> logOut();
    // For buttons: signs out without anyone waiting.
    Q_INVOKABLE void logOutNow();
    // Whether a session exists, refreshing an expired token first. A refresh that got no answer keeps
    // the session (true); only a refusal ends it.
    QCoro::Task<bool> validateToken();
    // Completes once the token held is one to send: refreshed when it has expired (one refresh shared
    // by every caller). Fails with SessionEnded when there is no session or the server refused the
    // refresh (the session is then over), with ServerUnreachable when the refresh got no answer (the
    // session is kept, in memory and in the keychain, and the next call tries again).
    QCoro::Task<void> ensureToken();
    // After the server refused `sent` on a data request: renews the session once for everybody refused
    // with that token. True when there is a token to retry with; failures as ensureToken.
    QCoro::Task<bool> renewRefused(QString sent);
    // POST "/auth/revoke" with the token held now; its answer whatever the status. Not ended by a
    // sign-out's abortAll(), since it is what a sign-out sends.
    QCoro::Task<HttpResponse> sendRevoke();
    QCoro::Task<void> restoreSession();
    QCoro::Task<std::optional<QString>> getToken();
    QCoro::Task<std::optional<MicroDateTime>> getExpire();
    QCoro::Task<void> setToken(QString token, QString expire);
    // The web service's version, or the text that says why there is none.
    QCoro::Task<QString> status();

    // The listening side of the signed-in state.
    void listen(std::function<void(bool)> listener) { mChannel.listen(std::move(listener)); }

    // The token held now, "" when none.
    QString token() const { return mToken.value_or(QString()); }
    std::optional<MicroDateTime> expire() const { return mExpire; }
    SecretStore& secrets() { return mSecrets; }

    // "http[s]://host[:port]/api/v2", read afresh from the settings.
    static QString baseUrl();

Q_SIGNALS:
    // Something the user should read once (e.g. that the session cannot be kept on this computer).
    void notice(const QString& text);

private:
    AuthController();

    QCoro::Task<void> auth(QString matr, QString senha);
    QCoro::Task<void> refresh();
    QCoro::Task<void> refreshIfExpired();
    QCoro::Task<void> parseResponse(HttpResponse response);
    // Holds the token and its expiry (and keeps them in the keychain when the user chose to).
    QCoro::Task<void> adopt(QString token, QString expireText, MicroDateTime expire);
    QCoro::Task<void> obterAcesso();
    QCoro::Task<void> storeAccess(const HttpResponse& response, const QString& matr);
    void publish(bool signedIn) { mChannel.publish(signedIn); }
    HttpHeaders bearerHeaders() const;

    SecretStore mSecrets;
    SignedInChannel mChannel;
    SingleFlight mRefresh;
    std::optional<QString> mMatr;
    std::optional<QString> mToken;
    std::optional<MicroDateTime> mExpire;
    // Counts sign-outs: an answer that arrives after one belongs to a session that is over.
    quint64 mSignOuts = 0;
};
