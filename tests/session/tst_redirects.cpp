// The token goes only to the configured server: a redirect to any other origin is refused before
// anything reaches it, for data GETs and for the sign-in POST; one hop on the same origin is followed.
#include "await_task.h"
#include "redirecting_server.h"
#include "session/auth_controller.h"
#include "session/http_client.h"
#include "session/preference_utils.h"
#include "silent_server.h"

#include <QTemporaryDir>
#include <QTest>

class TestRedirects : public QObject {
    Q_OBJECT
    QTemporaryDir mDir;

private Q_SLOTS:
    void init() {
        PreferenceUtils::initAt(mDir.filePath(u"preferences.json"_qs));
        AuthController::setSecretsInMemory(true);
    }
    void cleanup() {
        AuthController::destroyInstance();
        PreferenceUtils::close();
    }

    void aRedirectElsewhereIsAnErrorAndReachesNothing_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("method");
        for (int status : {301, 302, 307, 308})
            for (const char* method : {"GET", "POST"})
                QTest::addRow("%d %s", status, method) << status << QByteArray(method);
    }
    void aRedirectElsewhereIsAnErrorAndReachesNothing() {
        QFETCH(int, status);
        QFETCH(QByteArray, method);
        SilentServer elsewhere;
        RedirectingServer server(status, "http://127.0.0.1:" + elsewhere.port().toLatin1() + "/steal");
        const HttpHeaders headers{{u"Authorization"_qs, u"Bearer secret"_qs}};
        try {
            test::await(HttpClient::send(QString::fromLatin1(method), QUrl(server.url("/api/v1/stores")),
                                         headers, method == "POST" ? QByteArray("{}") : QByteArray()));
            QFAIL("the redirect was followed or handed back as an answer");
        } catch (const WexoError& error) {
            QVERIFY2(error.message().contains(QString::number(status)), qPrintable(error.message()));
        }
        QTest::qWait(100);
        QCOMPARE(elsewhere.connections, 0);
        QCOMPARE(server.requestLines.size(), 1);
    }

    void theSignInIsNotCarriedElsewhere() {
        SilentServer elsewhere;
        RedirectingServer server(307, "http://127.0.0.1:" + elsewhere.port().toLatin1() + "/api/v2/auth");
        PreferenceUtils::setString(Settings::ip, u"127.0.0.1"_qs);
        PreferenceUtils::setString(Settings::port, server.port());
        try {
            test::await(AuthController::instance().logIn(u"1"_qs, u"demo123"_qs, u"demo"_qs));
            QFAIL("the sign-in went through");
        } catch (const WexoError& error) {
            QVERIFY2(error.message().contains(u"307"_qs), qPrintable(error.message()));
        }
        QTest::qWait(100);
        QCOMPARE(elsewhere.connections, 0);
        QCOMPARE(AuthController::instance().token(), QString());
    }

    void oneHopOnTheSameOriginIsFollowed() {
        RedirectingServer server(307, "/final");
        const HttpResponse answer = test::await(HttpClient::send(u"GET"_qs, QUrl(server.url("/start")), {}));
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.body, QByteArray("ok"));
        // One hop: the start, then the final address. Qt sends a request again when the connection
        // it first chose turns out closed; a repeat of the same request is the same hop, no further one.
        QList<QByteArray> hops;
        for (const QByteArray& line : server.requestLines)
            if (hops.isEmpty() || hops.last() != line)
                hops.append(line);
        QCOMPARE(hops, (QList<QByteArray>{"GET /start HTTP/1.1", "GET /final HTTP/1.1"}));
    }
};

QTEST_MAIN(TestRedirects)
#include "tst_redirects.moc"
