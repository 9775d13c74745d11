#pragma once

#include "common/micro_date_time.h"
#include "session/http_client.h"
#include "session/secret_store.h"
#include "session/signed_in_channel.h"
#include "session/single_flight.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

// The one session of the program: signs in, keeps the token and its expiry (in the keychain when the
// user chose to stay signed in), refreshes an expired token, fetches the user's rights after every
// sign-in or refresh, revokes on sign-out, and publishes whether somebody is signed in.
class AuthController : public QObject {
    Q_OBJECT
public:
    // Time limits of the requests that have one; tests shorten them.
    struct Limits {
        std::chrono::milliseconds signIn{15000};
        std::chrono::milliseconds refresh{15000};
        std::chrono::milliseconds status{3000};
    };
    static Limits& limits();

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
    QCoro::Task<bool> validateToken();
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
    QCoro::Task<void> parseResponse(HttpResponse response);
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
};
