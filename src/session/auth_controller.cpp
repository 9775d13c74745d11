#include "session/auth_controller.h"

#include "common/clock.h"
#include "common/json_number.h"
#include "session/app_identity.h"
#include "session/connection_data.h"
#include "session/http_body.h"
#include "session/preference_utils.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <memory>

namespace {
const QString kToken = QStringLiteral("token");
const QString kExpire = QStringLiteral("expire");
const QString kServerNotFound = QStringLiteral("Servidor não encontrado");
const QString kConnectionFailed = QStringLiteral("Falha de conexão");

bool secretsInMemory = false;

std::unique_ptr<AuthController>& holder() {
    static std::unique_ptr<AuthController> controller;
    return controller;
}

QString serviceName() {
    return AppIdentity::appName().isEmpty() ? QStringLiteral("WEXODashboard") : AppIdentity::appName();
}

// A time-out reads as a refusal with a fixed text, as if the server had said it.
HttpResponse replacementAnswer(const QString& text) {
    HttpResponse answer;
    answer.status = 400;
    answer.body = text.toUtf8();
    answer.contentType = "text/plain; charset=utf-8";
    return answer;
}

int wholeNumberField(const QJsonObject& object, const char* name) {
    if (const std::optional<int> number = wholeNumber(object.value(QLatin1String(name))))
        return *number;
    throw WexoError(QStringLiteral("Resposta de acesso sem o número \"%1\".").arg(QLatin1String(name)));
}

QString textField(const QJsonObject& object, const char* name) {
    const QJsonValue value = object.value(QLatin1String(name));
    if (!value.isString())
        throw WexoError(QStringLiteral("Resposta de acesso sem o texto \"%1\".").arg(QLatin1String(name)));
    return value.toString();
}
} // namespace

SessionEnded::SessionEnded()
    : WexoError(QStringLiteral("A sessão foi encerrada.")) {}

AuthController& AuthController::instance() {
    if (!holder()) {
        holder().reset(new AuthController());
        // Started here rather than in the constructor, so `instance()` already answers during it.
        [](QPointer<AuthController> self) -> QCoro::Task<void> {
            if (self)
                co_await self->restoreSession();
        }(holder().get());
    }
    return *holder();
}

void AuthController::destroyInstance() {
    holder().reset();
}

void AuthController::setSecretsInMemory(bool inMemory) {
    secretsInMemory = inMemory;
}

AuthController::AuthController()
    : mSecrets(serviceName()) {
    if (secretsInMemory)
        mSecrets.useMemoryOnly();
    connect(&mSecrets, &SecretStore::keychainUnavailable, this, [this] {
        Q_EMIT notice(QStringLiteral("Não há chaveiro neste computador: \"Continuar logado\" vale só até o "
                                     "programa ser fechado."));
    });
    if (!PreferenceUtils::getBoolOrNull(Settings::salvarSessao).has_value())
        PreferenceUtils::setBool(Settings::salvarSessao, true);
}

QString AuthController::baseUrl() {
    return ConnectionData::baseUrl(ConnectionData::Api::auth);
}

HttpHeaders AuthController::bearerHeaders() const {
    return {{QStringLiteral("Content-Type"), QStringLiteral("application/json")},
            {QStringLiteral("Authorization"), QStringLiteral("Bearer ") + token()}};
}

QCoro::Task<void> AuthController::logIn(QString matr, QString senha, QString empresa) {
    // Refused before anything leaves: these travel in a header and a path.
    if (!isHeaderSafe(empresa))
        throw WexoError(QStringLiteral("O nome do banco de dados contém caracteres inválidos."));
    if (!isHeaderSafe(matr))
        throw WexoError(QStringLiteral("A matrícula contém caracteres inválidos."));
    mMatr = matr;
    PreferenceUtils::setString(Settings::empresa, empresa);
    co_await auth(std::move(matr), std::move(senha));
}

QCoro::Task<void> AuthController::auth(QString matr, QString senha) {
    const QJsonObject credentials{{QStringLiteral("matr"), matr}, {QStringLiteral("senha"), senha}};
    const HttpHeaders headers{
        {QStringLiteral("Content-Type"), QStringLiteral("application/json; charset=utf-8")},
        {QStringLiteral("WEXO-BD"), PreferenceUtils::getString(Settings::empresa)}};
    QPointer<AuthController> self(this);
    HttpResponse answer;
    try {
        answer = co_await HttpClient::send(QStringLiteral("POST"), QUrl(baseUrl() + QStringLiteral("/auth")),
                                           headers, QJsonDocument(credentials).toJson(QJsonDocument::Compact),
                                           limits().signIn);
    } catch (const RequestTimedOut&) {
        answer = replacementAnswer(kServerNotFound);
    }
    if (self)
        co_await parseResponse(std::move(answer));
}

QCoro::Task<void> AuthController::refresh() {
    // Never a refresh with nothing to refresh: that could only be refused, and would end the session.
    if (token().isEmpty())
        throw SessionEnded();
    QPointer<AuthController> self(this);
    const quint64 signOuts = mSignOuts;
    const auto over = [&] {
        return !self || mSignOuts != signOuts;
    };
    HttpResponse answer;
    try {
        answer = co_await HttpClient::send(QStringLiteral("POST"),
                                           QUrl(baseUrl() + QStringLiteral("/auth/refresh")), bearerHeaders(),
                                           {}, limits().refresh);
    } catch (const WexoError& error) {
        if (over())
            throw SessionEnded();
        throw ServerUnreachable(error.message());
    }
    if (over())
        throw SessionEnded();
    // Only a refusal says the session is over; anything else is a server that cannot answer now.
    if (answer.status == 401 || answer.status == 403)
        throw SessionRefused(answer.text());
    if (answer.status != 200)
        throw ServerUnreachable(
            QStringLiteral("%1 %2").arg(answer.status).arg(answer.reasonPhrase).trimmed());

    const QJsonObject body = QJsonDocument::fromJson(answer.text().toUtf8()).object();
    const QJsonValue token = body.value(kToken);
    const QJsonValue expireText = body.value(kExpire);
    const auto expire = MicroDateTime::fromIsoText(expireText.toString());
    if (!token.isString() || token.toString().isEmpty() || !expireText.isString() || !expire)
        throw ServerUnreachable(
            QStringLiteral("O servidor respondeu sem um \"token\" e um \"expire\" válidos."));
    co_await adopt(token.toString(), expireText.toString(), *expire);
    if (over())
        throw SessionEnded();
    try {
        co_await obterAcesso();
    } catch (const SessionRefused&) {
        throw;
    } catch (const std::exception&) {
        // The new token is good; the rights stay as the last fetch left them until the next one.
    }
    if (!over())
        publish(true);
}

QCoro::Task<void> AuthController::refreshIfExpired() {
    // A caller that read the expiry before the last refresh ended finds it renewed here.
    if (mExpire && Clock::now() <= *mExpire)
        co_return;
    co_await refresh();
}

QCoro::Task<void> AuthController::adopt(QString token, QString expireText, MicroDateTime expire) {
    mToken = token;
    mExpire = expire.toLocalTime();
    if (PreferenceUtils::getBool(Settings::salvarSessao))
        co_await setToken(std::move(token), std::move(expireText));
}

QCoro::Task<void> AuthController::parseResponse(HttpResponse response) {
    if (response.status != 200) {
        publish(false);
        throw WexoError(response.text());
    }

    const QJsonObject answer = QJsonDocument::fromJson(response.text().toUtf8()).object();
    const QJsonValue token = answer.value(kToken);
    const QJsonValue expireText = answer.value(kExpire);
    const auto expire = MicroDateTime::fromIsoText(expireText.toString());
    if (!token.isString() || token.toString().isEmpty() || !expireText.isString() || !expire) {
        // The login screen must get an answer, not wait for a session that will never come.
        publish(false);
        throw WexoError(QStringLiteral("O servidor respondeu sem um \"token\" e um \"expire\" válidos."));
    }
    QPointer<AuthController> self(this);
    co_await adopt(token.toString(), expireText.toString(), *expire);
    if (!self)
        co_return;
    co_await obterAcesso();
    if (self)
        publish(true);
}

QCoro::Task<void> AuthController::obterAcesso() {
    try {
        // After a restart nobody typed a number in this run: the one stored at the last sign-in serves.
        QString matr = mMatr.value_or(QString());
        if (!mMatr) {
            const auto stored = PreferenceUtils::stored(Settings::matr);
            if (!stored)
                throw WexoError(QStringLiteral("Nenhuma matrícula conhecida para buscar os acessos."));
            matr = QString::number(*stored);
        }
        const QUrl url(baseUrl() + QStringLiteral("/senhas/") +
                           QString::fromLatin1(QUrl::toPercentEncoding(matr)),
                       QUrl::StrictMode);
        const HttpResponse response =
            co_await HttpClient::send(QStringLiteral("GET"), url, bearerHeaders(), {}, limits().access);
        co_await storeAccess(response, matr);
    } catch (const SessionRefused& error) {
        throw SessionRefused(errorText(error));
    } catch (const std::exception& error) {
        throw WexoError(errorText(error));
    }
}

QCoro::Task<void> AuthController::storeAccess(const HttpResponse& response, const QString& matr) {
    if (response.status != 200) {
        const QString text = response.method + u' ' + response.url.toString(QUrl::FullyEncoded) + u' ' +
                             response.reasonPhrase + u' ';
        if (response.status == 401 || response.status == 403)
            throw SessionRefused(text);
        throw WexoError(text);
    }
    const QJsonDocument document = QJsonDocument::fromJson(response.text().toUtf8());
    const QJsonArray rows = document.array();
    if (!document.isArray() || rows.isEmpty() || !rows.first().isObject())
        throw WexoError(QStringLiteral("Resposta de acesso vazia ou inválida."));
    const QJsonObject row = rows.first().toObject();

    co_await PreferenceUtils::setString(Settings::acesso, textField(row, "acesso"));
    co_await PreferenceUtils::setString(Settings::menus, textField(row, "menus"));
    co_await PreferenceUtils::setInt(Settings::nivel, wholeNumberField(row, "nivel"));
    bool isNumber = false;
    const int matrNumber = matr.toInt(&isNumber, 10);
    if (!isNumber)
        throw WexoError(QStringLiteral("A matrícula \"%1\" não é um número.").arg(matr));
    co_await PreferenceUtils::setInt(Settings::matr, matrNumber);
    co_await PreferenceUtils::setInt(Settings::lojaFunc, wholeNumberField(row, "loja"));
    co_await PreferenceUtils::setInt(Settings::diasConsulta, wholeNumberField(row, "diasconsulta"));
}

QCoro::Task<bool> AuthController::validateToken() {
    try {
        co_await ensureToken();
        co_return true;
    } catch (const ServerUnreachable&) {
        co_return true;
    } catch (const std::exception&) {
        co_return false;
    }
}

QCoro::Task<void> AuthController::ensureToken() {
    if (token().isEmpty())
        throw SessionEnded();
    QPointer<AuthController> self(this);
    // GCC 12 cannot take co_await inside ?: .
    std::optional<MicroDateTime> expiry = mExpire;
    if (PreferenceUtils::getBool(Settings::salvarSessao))
        expiry = co_await getExpire();
    if (!self || token().isEmpty())
        throw SessionEnded();
    if (!expiry) {
        // A token whose expiry is gone (the keychain was emptied) cannot be judged or renewed.
        logOutNow();
        throw SessionEnded();
    }
    if (Clock::now() <= *expiry)
        co_return;
    try {
        co_await mRefresh.run([this] { return refreshIfExpired(); });
    } catch (const SessionRefused&) {
        if (self)
            logOutNow();
        throw SessionEnded();
    }
}

QCoro::Task<bool> AuthController::renewRefused(QString sent) {
    if (token().isEmpty())
        co_return false;
    // Another request refused with the same token has renewed it already.
    if (token() != sent)
        co_return true;
    QPointer<AuthController> self(this);
    try {
        // Joins the refresh under way, if any. The lambda captures nothing but `this`: GCC 12 may
        // destroy the temporaries of a co_await expression twice.
        co_await mRefresh.run([this] { return refresh(); });
    } catch (const SessionRefused&) {
        if (self)
            logOutNow();
        throw SessionEnded();
    }
    co_return self && !token().isEmpty();
}

QCoro::Task<void> AuthController::restoreSession() {
    QPointer<AuthController> self(this);
    auto token = co_await getToken();
    if (!self)
        co_return;
    mToken = std::move(token);
    auto expire = co_await getExpire();
    if (!self)
        co_return;
    mExpire = expire;
    const bool valid = co_await validateToken();
    if (self)
        publish(valid);
}

QCoro::Task<std::optional<QString>> AuthController::getToken() {
    co_return co_await mSecrets.read(kToken);
}

QCoro::Task<std::optional<MicroDateTime>> AuthController::getExpire() {
    const auto text = co_await mSecrets.read(kExpire);
    if (!text)
        co_return std::nullopt;
    const auto parsed = MicroDateTime::fromIsoText(*text);
    co_return parsed ? std::optional<MicroDateTime>(parsed->toLocalTime()) : std::nullopt;
}

QCoro::Task<void> AuthController::setToken(QString token, QString expire) {
    co_await mSecrets.write(kToken, std::move(token));
    co_await mSecrets.write(kExpire, std::move(expire));
}

QCoro::Task<HttpResponse> AuthController::sendRevoke() {
    co_return co_await HttpClient::send(QStringLiteral("POST"),
                                        QUrl(baseUrl() + QStringLiteral("/auth/revoke")), bearerHeaders(), {},
                                        limits().revoke, HttpClient::Lifetime::own);
}

QCoro::Task<void> AuthController::logOut() {
    ++mSignOuts;
    // What the signed-in pages still wait for is dropped with them.
    HttpClient::abortAll();
    // Revoked on the side, once: a second sign-out (several refused requests at once) has no token.
    // Whatever the server says, this computer forgets the session.
    if (!token().isEmpty())
        [](QCoro::Task<HttpResponse> revoke) -> QCoro::Task<void> {
            try {
                co_await std::move(revoke);
            } catch (const std::exception&) {
            }
        }(sendRevoke());

    mToken.reset();
    mExpire.reset();
    QPointer<AuthController> self(this);
    co_await mSecrets.remove(kToken);
    if (!self)
        co_return;
    co_await mSecrets.remove(kExpire);
    if (self)
        publish(false);
}

void AuthController::logOutNow() {
    [](QPointer<AuthController> self) -> QCoro::Task<void> {
        if (self)
            co_await self->logOut();
    }(this);
}

QCoro::Task<QString> AuthController::status() {
    HttpResponse answer;
    try {
        answer = co_await HttpClient::send(
            QStringLiteral("POST"), QUrl(baseUrl() + QStringLiteral("/status")), {}, {}, limits().status);
    } catch (const RequestTimedOut&) {
        answer = replacementAnswer(kConnectionFailed);
    } catch (const std::exception&) {
        // Refused or unknown host: as much "no connection" as a silent server.
        co_return kConnectionFailed;
    }
    try {
        if (answer.status != 200) {
            const QString text = answer.text();
            co_return text.isEmpty() ? kConnectionFailed : text;
        }
        const QJsonValue version =
            QJsonDocument::fromJson(answer.text().toUtf8()).object().value(QStringLiteral("webservice"));
        co_return version.isString() ? version.toString() : version.toVariant().toString();
    } catch (const WexoError& error) {
        co_return error.message();
    }
}
