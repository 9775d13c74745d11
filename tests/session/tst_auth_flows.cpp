// The session against the reference server: sign-in, rights, restore, refresh, sign-out, and the
// server's misbehaviours. Runs with a real keyring (scripts/test starts one).
#include "await_task.h"
#include "common/clock.h"
#include "reference_server.h"
#include "session/auth_controller.h"
#include "session/preference_store.h"
#include "session/preference_utils.h"
#include "session/session_state.h"
#include "session/web_service.h"
#include "test_day.h"

#include <QJsonArray>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <memory>
#include <vector>

using namespace std::chrono_literals;

class TestAuthFlows : public QObject {
    Q_OBJECT
    QTemporaryDir mDir;
    std::unique_ptr<ReferenceServer> mServer;
    QList<bool> mPublished;

    AuthController& session(bool fresh = true) {
        if (fresh) {
            AuthController::destroyInstance();
            mPublished.clear();
            AuthController::instance().listen([this](bool v) { mPublished << v; });
        }
        return AuthController::instance();
    }
    // A fresh program start: a new session object restores what the keyring holds.
    void restart() {
        session();
        QTRY_VERIFY(!mPublished.isEmpty());
    }
    void signIn(const QString& matr, const QString& senha, const QString& empresa = u"demo"_qs) {
        test::await(session(false).logIn(matr, senha, empresa));
    }
    QString refusalText(const QString& matr, const QString& senha) {
        const QJsonObject body{{u"matr"_qs, matr}, {u"senha"_qs, senha}};
        return QString::fromUtf8(
            mServer->request("POST", u"/api/v2/auth"_qs, {{"WEXO-BD", "demo"}}, QJsonDocument(body).toJson())
                .body);
    }

private Q_SLOTS:
    void initTestCase() {
        mServer = std::make_unique<ReferenceServer>();
        AuthController::setSecretsInMemory(false);
    }
    void init() {
        QFile::remove(mDir.filePath(u"preferences.json"_qs));
        PreferenceUtils::initAt(mDir.filePath(u"preferences.json"_qs));
        PreferenceUtils::setString(Settings::ip, mServer->host());
        PreferenceUtils::setString(Settings::port, mServer->port());
        mServer->clearFaults();
        AuthController::limits() = {};
        testday::useClock();
        // Nothing left in the keyring from the test before.
        restart();
        const bool revoking = !session(false).token().isEmpty();
        test::await(session(false).logOut());
        QVERIFY(!session(false).secrets().inMemoryOnly());
        restart();
        QCOMPARE(mPublished, QList<bool>{false});
        if (revoking)
            QTRY_VERIFY(mServer->requestsTo(u"/api/v2/auth/revoke"_qs) > 0);
        mServer->resetCounters();
    }
    void cleanup() {
        AuthController::destroyInstance();
        testday::useClock();
        PreferenceUtils::close();
    }
    void cleanupTestCase() { mServer.reset(); }

    void signInStoresTheRightsAndPublishesTrue() {
        signIn(u"10"_qs, u"gerente"_qs);
        QCOMPARE(mPublished, (QList<bool>{false, true}));
        QCOMPARE(PreferenceUtils::getString(Settings::empresa), u"demo"_qs);
        QCOMPARE(PreferenceUtils::getString(Settings::acesso), u"DAL,DLC,DOV"_qs);
        QCOMPARE(PreferenceUtils::getString(Settings::menus), u"edv"_qs);
        QCOMPARE(PreferenceUtils::getInt(Settings::nivel), 1);
        QCOMPARE(PreferenceUtils::getInt(Settings::matr), 10);
        QCOMPARE(PreferenceUtils::getInt(Settings::lojaFunc), 1);
        QCOMPARE(PreferenceUtils::getInt(Settings::diasConsulta), 90);
        QVERIFY(!session(false).token().isEmpty());
        QCOMPARE(test::await(session(false).getToken()), std::optional<QString>(session(false).token()));
        // The token opens the data interface.
        const HttpResponse stores = test::await(WebService::get(WebService::getUri(u"stores"_qs)));
        QCOMPARE(stores.status, 200);
    }

    void aRefusedSignInShowsTheServersText_data() {
        QTest::addColumn<bool>("latin1");
        QTest::newRow("utf-8 answer") << false;
        QTest::newRow("latin-1 answer without charset") << true;
    }
    void aRefusedSignInShowsTheServersText() {
        QFETCH(bool, latin1);
        const QString expected = refusalText(u"10"_qs, u"errada"_qs);
        QVERIFY(expected.contains(u"inválid"_qs));
        if (latin1)
            mServer->addFault({{u"path"_qs, u"/api/v2/auth"_qs}, {u"latin1"_qs, true}});
        try {
            signIn(u"10"_qs, u"errada"_qs);
            QFAIL("signed in with a wrong password");
        } catch (const WexoError& e) {
            QCOMPARE(e.displayText(), u"Exception: "_qs + expected);
        }
        QCOMPARE(mPublished, (QList<bool>{false, false}));
    }

    void aSlowServerTimesTheSignInOut() {
        AuthController::limits().signIn = 300ms;
        mServer->addFault({{u"path"_qs, u"/api/v2/auth"_qs}, {u"latency_ms"_qs, 3000}});
        try {
            signIn(u"10"_qs, u"gerente"_qs);
            QFAIL("no time-out");
        } catch (const WexoError& e) {
            QCOMPARE(e.message(), u"Servidor não encontrado"_qs);
        }
        QCOMPARE(mPublished.last(), false);
    }

    void aFailedAccessFetchShowsMethodUrlAndReason() {
        mServer->addFault(
            {{u"path"_qs, u"/api/v2/senhas/*"_qs}, {u"status"_qs, 500}, {u"body"_qs, u"falhou"_qs}});
        try {
            signIn(u"10"_qs, u"gerente"_qs);
            QFAIL("the access fetch did not fail");
        } catch (const WexoError& e) {
            QCOMPARE(e.displayText(), u"Exception: Exception: GET "_qs + mServer->baseUrl() +
                                          u"/api/v2/senhas/10 Internal Server Error "_qs);
        }
        // The login stays: nothing was published after the first false.
        QCOMPARE(mPublished, QList<bool>{false});
    }

    void aRegistrationWithLettersFailsAtTheAccessFetch() {
        // The server takes "abc" here (forced answers), so only our parsing of the number can fail.
        mServer->addFault({{u"path"_qs, u"/api/v2/auth"_qs},
                           {u"status"_qs, 200},
                           {u"body"_qs, u"{\"token\":\"t\",\"expire\":\"2099-01-01T00:00:00Z\"}"_qs}});
        mServer->addFault({{u"path"_qs, u"/api/v2/senhas/*"_qs},
                           {u"status"_qs, 200},
                           {u"body"_qs, u"[{\"acesso\":\"DUD\",\"menus\":\"edv\",\"nivel\":1,\"loja\":2,"
                                        "\"diasconsulta\":7}]"_qs}});
        try {
            signIn(u"abc"_qs, u"x"_qs);
            QFAIL("a registration with letters was stored");
        } catch (const WexoError& e) {
            QCOMPARE(e.displayText(), u"Exception: Exception: A matrícula \"abc\" não é um número."_qs);
        }
        QCOMPARE(mServer->requestsTo(u"/api/v2/senhas/abc"_qs), 1);
        QCOMPARE(PreferenceUtils::getString(Settings::acesso), u"DUD"_qs); // written before the number
        QCOMPARE(mPublished, QList<bool>{false});
    }

    void anAnswerWithoutTokenFailsClearly_data() {
        QTest::addColumn<QString>("body");
        QTest::newRow("no token") << u"{\"expire\":\"2099-01-01T00:00:00Z\"}"_qs;
        QTest::newRow("token of the wrong type") << u"{\"token\":5,\"expire\":\"2099-01-01T00:00:00Z\"}"_qs;
        QTest::newRow("expire that is no date") << u"{\"token\":\"t\",\"expire\":\"amanhã\"}"_qs;
        QTest::newRow("not JSON") << u"<html>ok</html>"_qs;
    }
    void anAnswerWithoutTokenFailsClearly() {
        QFETCH(QString, body);
        mServer->addFault({{u"path"_qs, u"/api/v2/auth"_qs}, {u"status"_qs, 200}, {u"body"_qs, body}});
        try {
            signIn(u"10"_qs, u"gerente"_qs);
            QFAIL("an answer without a usable token signed in");
        } catch (const WexoError& e) {
            QCOMPARE(e.message(), u"O servidor respondeu sem um \"token\" e um \"expire\" válidos."_qs);
        }
        QCOMPARE(mPublished, (QList<bool>{false, false}));
        QCOMPARE(mServer->requestsTo(u"/api/v2/senhas/10"_qs), 0);
    }

    void aKeptSessionIsRestoredAfterARestart() {
        signIn(u"1"_qs, u"demo123"_qs);
        const QString token = session(false).token();
        restart();
        QCOMPARE(mPublished, QList<bool>{true});
        QCOMPARE(session(false).token(), token);
        QCOMPARE(mServer->requestsTo(u"/api/v2/auth/refresh"_qs), 0);
    }

    void aSessionNotKeptIsGoneAfterARestart() {
        PreferenceUtils::setBool(Settings::salvarSessao, false);
        signIn(u"1"_qs, u"demo123"_qs);
        QCOMPARE(mPublished.last(), true);
        QCOMPARE(test::await(session(false).getToken()), std::nullopt);
        restart();
        QCOMPARE(mPublished, QList<bool>{false});
    }

    void anExpiredSessionRefreshesAtRestartWithTheStoredNumber() {
        signIn(u"57"_qs, u"vendedor"_qs);
        const QString oldToken = session(false).token();
        // Later than the token's expiry: the restore must refresh it.
        Clock::setFixed(MicroDateTime::fromMicrosecondsSinceEpoch(Clock::now().toMicrosecondsSinceEpoch() +
                                                                  7'200'000'000LL));
        PreferenceUtils::setString(Settings::acesso, u"stale"_qs);
        restart();
        QCOMPARE(mPublished, (QList<bool>{true, true}));
        QVERIFY(session(false).token() != oldToken);
        QCOMPARE(mServer->requestsTo(u"/api/v2/auth/refresh"_qs), 1);
        // No number was typed in this run: the rights came from the stored "matr".
        QCOMPARE(mServer->requestsTo(u"/api/v2/senhas/57"_qs), 2);
        QCOMPARE(PreferenceUtils::getString(Settings::acesso), u"DUD"_qs);
    }

    void aRefusedRefreshSignsOutAndForgetsTheSession() {
        test::await(session(false).setToken(u"desconhecido"_qs, u"2000-01-01T00:00:00Z"_qs));
        restart();
        QCOMPARE(mPublished.last(), false);
        QTRY_COMPARE(test::await(session(false).getToken()), std::nullopt);
        QCOMPARE(test::await(session(false).getExpire()), std::nullopt);
        QCOMPARE(mServer->requestsTo(u"/api/v2/auth/refresh"_qs), 1);
    }

    void concurrentChecksShareOneRefresh() {
        signIn(u"10"_qs, u"gerente"_qs);
        Clock::setFixed(MicroDateTime::fromMicrosecondsSinceEpoch(Clock::now().toMicrosecondsSinceEpoch() +
                                                                  7'200'000'000LL));
        std::vector<QCoro::Task<bool>> checks;
        for (int i = 0; i < 7; ++i)
            checks.push_back(session(false).validateToken());
        for (auto& check : checks)
            QVERIFY(test::await(std::move(check)));
        QCOMPARE(mServer->requestsTo(u"/api/v2/auth/refresh"_qs), 1);
        QCOMPARE(mPublished, (QList<bool>{false, true, true}));
    }

    // The server gone in the middle of a refresh: no answer is no refusal, so the session stays, in
    // memory and in the keyring, and the check says there is one.
    void aRefreshCutOffByAStoppedServerKeepsTheSession() {
        ReferenceServer server({}, mServer->dataFolder());
        PreferenceUtils::setString(Settings::port, server.port());
        signIn(u"10"_qs, u"gerente"_qs);
        const QString token = session(false).token();
        Clock::setFixed(MicroDateTime::fromMicrosecondsSinceEpoch(Clock::now().toMicrosecondsSinceEpoch() +
                                                                  7'200'000'000LL));
        server.addFault({{u"path"_qs, u"/api/v2/auth/refresh"_qs}, {u"latency_ms"_qs, 30000}});
        auto check = session(false).ensureToken();
        QTest::qWait(300);
        server.stop();
        try {
            test::await(std::move(check));
            QFAIL("a refresh with no server succeeded");
        } catch (const ServerUnreachable&) {
        }
        QCOMPARE(mPublished, (QList<bool>{false, true}));
        QCOMPARE(session(false).token(), token);
        QCOMPARE(test::await(session(false).getToken()), std::optional<QString>(token));
        QVERIFY(test::await(session(false).getExpire()).has_value());
        // Still a session, tried again at the next check.
        QVERIFY(test::await(session(false).validateToken()));
        QCOMPARE(mPublished, (QList<bool>{false, true}));
    }

    void signingOutRevokesAndForgets() {
        signIn(u"10"_qs, u"gerente"_qs);
        const QByteArray token = session(false).token().toUtf8();
        test::await(session(false).logOut());
        QCOMPARE(mPublished, (QList<bool>{false, true, false}));
        QCOMPARE(test::await(session(false).getToken()), std::nullopt);
        QCOMPARE(test::await(session(false).getExpire()), std::nullopt);
        QTRY_COMPARE(mServer->requestsTo(u"/api/v2/auth/revoke"_qs), 1);
        const auto stores = mServer->request("GET", u"/api/v1/stores"_qs,
                                             {{"WEXO-BD", "demo"}, {"Authorization", "Bearer " + token}});
        QCOMPARE(stores.status, 403);
        // The rights stay for the next sign-in screen.
        QCOMPARE(PreferenceUtils::getString(Settings::empresa), u"demo"_qs);
    }

    void statusAnswersTheVersion() {
        const QString version = QJsonDocument::fromJson(mServer->request("POST", u"/api/v2/status"_qs).body)
                                    .object()
                                    .value(u"webservice"_qs)
                                    .toString();
        QVERIFY(!version.isEmpty());
        QCOMPARE(test::await(session(false).status()), version);
        mServer->addFault({{u"path"_qs, u"/api/v2/status"_qs}, {u"status"_qs, 503}, {u"body"_qs, u""_qs}});
        QCOMPARE(test::await(session(false).status()), u"Falha de conexão"_qs);
    }

    void anUntrustedCertificateIsRefusedUntilTrusted() {
        QTemporaryDir keys;
        const QString cert = keys.filePath(u"cert.pem"_qs), key = keys.filePath(u"key.pem"_qs);
        QProcess openssl;
        openssl.start(u"openssl"_qs, {u"req"_qs, u"-x509"_qs, u"-newkey"_qs, u"rsa:2048"_qs, u"-nodes"_qs,
                                      u"-keyout"_qs, key, u"-out"_qs, cert, u"-days"_qs, u"1"_qs, u"-subj"_qs,
                                      u"/CN=127.0.0.1"_qs, u"-addext"_qs, u"subjectAltName=IP:127.0.0.1"_qs});
        QVERIFY(openssl.waitForFinished(30000));
        QCOMPARE(openssl.exitCode(), 0);
        ReferenceServer tls({u"--tls-cert"_qs, cert, u"--tls-key"_qs, key}, mServer->dataFolder());
        QVERIFY(tls.baseUrl().startsWith(u"https://"_qs));
        PreferenceUtils::setBool(Settings::useSsl, true);
        PreferenceUtils::setString(Settings::port, tls.port());

        try {
            signIn(u"10"_qs, u"gerente"_qs);
            QFAIL("signed in over an untrusted certificate");
        } catch (const WexoError& e) {
            QVERIFY2(e.message().contains(u"SSL"_qs), qPrintable(e.message()));
        }
        QCOMPARE(mPublished, QList<bool>{false});

        const QSslConfiguration before = QSslConfiguration::defaultConfiguration();
        QSslConfiguration trusting = before;
        trusting.addCaCertificates(QSslCertificate::fromPath(cert));
        QSslConfiguration::setDefaultConfiguration(trusting);
        signIn(u"10"_qs, u"gerente"_qs);
        QSslConfiguration::setDefaultConfiguration(before);
        QCOMPARE(mPublished, (QList<bool>{false, true}));
    }

    void theRouterSideSeesEveryState() {
        AuthController::destroyInstance();
        SessionState state(AuthController::instance());
        QCOMPARE(state.known(), false);
        QTRY_VERIFY(state.known());
        QCOMPARE(state.signedIn(), false);
        signIn(u"10"_qs, u"gerente"_qs);
        QCOMPARE(state.signedIn(), true);
    }
};

QTEST_GUILESS_MAIN(TestAuthFlows)
#include "tst_auth_flows.moc"
