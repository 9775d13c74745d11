// The session against peers that refuse, hang or are never reached; the full flows run against the
// reference server in tst_auth_flows.
#include "await_task.h"
#include "session/auth_controller.h"
#include "session/preference_store.h"
#include "session/preference_utils.h"
#include "silent_server.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>

using namespace std::chrono_literals;

class TestAuthOffline : public QObject {
    Q_OBJECT
    QTemporaryDir mDir;
    // What the session under test has told its listener, in order. freshSession() empties it, so a
    // test compares against the publications of its own session alone.
    QList<bool> mPublished;

    // Destroys the old session before emptying the list, so nothing it may still publish on its
    // way out counts for the new one. The listener captures this test object, so no session may
    // outlive it. Tests that talk to a server store its port before they call this.
    AuthController& freshSession() {
        AuthController::destroyInstance();
        mPublished.clear();
        AuthController& session = AuthController::instance();
        session.listen([this](bool v) { mPublished << v; });
        return session;
    }

private Q_SLOTS:
    void init() {
        // The folder is shared by all tests; without the removal a test would start with the
        // entries an earlier one stored.
        QFile::remove(mDir.filePath(u"preferences.json"_qs));
        PreferenceUtils::initAt(mDir.filePath(u"preferences.json"_qs));
        PreferenceUtils::setString(Settings::ip, u"127.0.0.1"_qs);
        AuthController::setSecretsInMemory(true);
        // All three limits are cut to 300 ms, so waiting for a peer that never answers stays
        // short.
        AuthController::limits() = {300ms, 300ms, 300ms};
    }
    void cleanup() {
        AuthController::destroyInstance();
        PreferenceUtils::close();
    }

    // The entry has to be absent, not merely false, before the session exists; getBoolOrNull()
    // tells the two apart. Creating the session then stores true.
    void aFirstRunKeepsSessionsAndShowsTheLogin() {
        QCOMPARE(PreferenceUtils::getBoolOrNull(Settings::salvarSessao), std::nullopt);
        freshSession();
        QCOMPARE(PreferenceUtils::getBoolOrNull(Settings::salvarSessao), std::optional<bool>(true));
        QTRY_COMPARE(mPublished, QList<bool>{false});
    }

    void controlCharactersAreRefusedBeforeAnyRequest_data() {
        QTest::addColumn<QString>("matr");
        QTest::addColumn<QString>("empresa");
        QTest::addColumn<QString>("message");
        QTest::newRow("database with CR LF") << u"10"_qs << u"demo\r\nX-Admin: 1"_qs
                                             << u"O nome do banco de dados contém caracteres inválidos."_qs;
        // The literal operator takes the length from the compiler, so the NUL stays in the text:
        // five characters, not four.
        QTest::newRow("database with NUL") << u"10"_qs << QString(u"demo\0"_qs)
                                           << u"O nome do banco de dados contém caracteres inválidos."_qs;
        QTest::newRow("registration with LF")
            << u"10\n"_qs << u"demo"_qs << u"A matrícula contém caracteres inválidos."_qs;
    }
    void controlCharactersAreRefusedBeforeAnyRequest() {
        QFETCH(QString, matr);
        QFETCH(QString, empresa);
        QFETCH(QString, message);
        SilentServer server;
        PreferenceUtils::setString(Settings::port, server.port());
        AuthController& session = freshSession();
        try {
            test::await(session.logIn(matr, u"x"_qs, empresa));
            QFAIL("the sign-in was not refused");
        } catch (const WexoError& e) {
            QCOMPARE(e.message(), message);
        }
        // A connection reaches the server object through the event loop. Without this wait a count
        // of 0 could just mean that the test looked too early.
        QTest::qWait(50);
        QCOMPARE(server.connections, 0);
        QCOMPARE(PreferenceUtils::getString(Settings::empresa), QString());
    }

    void aSilentServerTimesTheSignInOut() {
        SilentServer server;
        PreferenceUtils::setString(Settings::port, server.port());
        AuthController& session = freshSession();
        // The first false has to arrive before the sign-in starts; only then does the second one
        // below belong to the failed attempt.
        QTRY_COMPARE(mPublished, QList<bool>{false});
        try {
            test::await(session.logIn(u"10"_qs, u"gerente"_qs, u"demo"_qs));
            QFAIL("the sign-in did not fail");
        } catch (const WexoError& e) {
            QCOMPARE(e.displayText(), u"Exception: Servidor não encontrado"_qs);
        }
        QCOMPARE(mPublished, (QList<bool>{false, false}));
        QCOMPARE(server.connections, 1);
    }

    void anUnreachableServerFailsTheSignInWithoutPublishing() {
        // Listens just long enough to be given a port, then closes, which leaves a port number
        // with no listener behind it.
        SilentServer closed;
        const QString port = closed.port();
        closed.close();
        PreferenceUtils::setString(Settings::port, port);
        AuthController& session = freshSession();
        QTRY_COMPARE(mPublished, QList<bool>{false});
        QVERIFY_THROWS_EXCEPTION(WexoError, test::await(session.logIn(u"10"_qs, u"x"_qs, u"demo"_qs)));
        QCOMPARE(mPublished, QList<bool>{false});
    }

    void statusWithoutAnAnswer() {
        SilentServer silent;
        PreferenceUtils::setString(Settings::port, silent.port());
        AuthController& session = freshSession();
        QCOMPARE(test::await(session.status()), u"Falha de conexão"_qs);

        silent.close();
        QCOMPARE(test::await(session.status()), u"Falha de conexão"_qs);
        // The top-level domain .invalid is reserved and never resolves, so this case fails at the
        // name lookup.
        PreferenceUtils::setString(Settings::ip, u"host.invalid"_qs);
        QCOMPARE(test::await(session.status()), u"Falha de conexão"_qs);
    }

    void withoutAKeychainTheSessionStaysInMemory() {
        // No D-Bus session bus here (see CMakeLists.txt): the real keychain path, with nothing behind it.
        AuthController::setSecretsInMemory(false);
        // An announced message that does not arrive fails the test, so this line also demands the
        // warning.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"No keychain answers"_qs));
        AuthController& session = freshSession();
        QSignalSpy notices(&session, &AuthController::notice);
        QTRY_COMPARE(mPublished, QList<bool>{false});
        test::await(session.setToken(u"abc"_qs, u"2030-01-01T00:00:00Z"_qs));
        QVERIFY(session.secrets().inMemoryOnly());
        QCOMPARE(test::await(session.getToken()), std::optional<QString>(u"abc"_qs));
        test::await(session.setToken(u"def"_qs, u"2030-01-01T00:00:00Z"_qs));
        // Two tokens were set, yet the user is told about the missing keychain once.
        QCOMPARE(notices.size(), 1);
        QVERIFY(notices.first().first().toString().contains(u"\"Continuar logado\""_qs));
        // Nothing reached the preference file.
        PreferenceUtils::store()->flush();
        QFile file(PreferenceUtils::store()->filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("def"));
    }
};

QTEST_GUILESS_MAIN(TestAuthOffline)
#include "tst_auth_offline.moc"
