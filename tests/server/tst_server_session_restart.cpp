// Sessions across a restart of the server: a server started again on the same port and data folder
// (or with the same --tokens file) knows the tokens issued before, expired or revoked as they were,
// and the file on disk holds their digests, never their text.
#include "reference_server.h"
#include "test_day.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QJsonObject>
#include <QtTest>
#include <sqlite3.h>

using namespace test;
using namespace Qt::Literals::StringLiterals;

namespace {

// Starts a reference server, gives it sessions, stops it, and then starts another on the same
// tokens file to see what it still accepts. Between the two runs the tests read the raw file, edit
// its rows through SQLite or overwrite it with garbage, which works because the first server has
// let go of it. A token's state is read from the outside, through the status of a data request and
// of a refresh. The enum names what is done to the token before the first server stops.
enum class Before { nothing, expireAll, revoke };

// The hash runs over the characters of the token's text, not over the bytes its hex digits encode.
// The result is 64 lower-case hex characters, the form looked for in the file and inserted in its
// digest column.
QByteArray digestOf(const QString& token) {
    return QCryptographicHash::hash(token.toLatin1(), QCryptographicHash::Sha256).toHex();
}

// A file that cannot be opened reads as empty, so callers need a check that an empty array fails.
QByteArray bytesOf(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One statement on the tokens file while no server holds it; answers the first column of the first
// row, or an error text.
QVariant sql(const QString& file, const char* statement, const QVariantList& params = {}) {
    sqlite3* db = nullptr;
    // Without the create flag a missing file is an error here, not a new empty database.
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it has to be closed too.
        sqlite3_close(db);
        return u"cannot open"_s;
    }
    sqlite3_stmt* stmt = nullptr;
    // Stays invalid when the statement succeeds without a row, so an INSERT that worked compares
    // equal to QVariant().
    QVariant out;
    if (sqlite3_prepare_v2(db, statement, -1, &stmt, nullptr) == SQLITE_OK) {
        // SQLite counts parameters from 1: params[0] fills ?1.
        for (int i = 0; i < params.size(); ++i) {
            // Strings are copied by SQLite, since the UTF-8 temporary is gone after the call;
            // other values are bound as 64-bit integers.
            if (params[i].typeId() == QMetaType::QString)
                sqlite3_bind_text(stmt, i + 1, params[i].toString().toUtf8().constData(), -1,
                                  SQLITE_TRANSIENT);
            else
                sqlite3_bind_int64(stmt, i + 1, params[i].toLongLong());
        }
        // One step runs an INSERT to its end and reaches the single row of a COUNT(*).
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW)
            out = sqlite3_column_int64(stmt, 0);
        else if (rc != SQLITE_DONE)
            out = QString::fromUtf8(sqlite3_errmsg(db));
    } else {
        out = QString::fromUtf8(sqlite3_errmsg(db));
    }
    // Finalized before the close, because sqlite3_close refuses while a statement is open and
    // would leave the file held.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

} // namespace

Q_DECLARE_METATYPE(Before)

class SessionRestartTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir mScratch;
    Http mHttp;

    // The port is part of the name: on port 5000 the file is tokens-5000.sqlite. A second server
    // therefore finds it only on the same port and data folder.
    static QString defaultTokenFile(const ReferenceServer& s) {
        return s.dataFolder() + u"/tokens-"_s + s.port() + u".sqlite"_s;
    }
    static QStringList onPortOf(const ReferenceServer& s) { return {u"--port"_s, s.port()}; }
    // 200 means a live token; expired, revoked and unknown ones all answer 403, so a refresh is
    // needed to tell an expired one apart.
    int storesStatus(const ReferenceServer& s, const QString& token) {
        return mHttp.get(s.baseUrl() + u"/api/v1/stores"_s, dataHeaders(token)).status;
    }
    Answer refresh(const ReferenceServer& s, const QString& token) {
        return mHttp.post(s.baseUrl() + u"/api/v2/auth/refresh"_s, dataHeaders(token));
    }

private slots:
    void initTestCase() { QVERIFY(mScratch.isValid()); }

    // dataStatus is expected both before and after the restart; refreshStatus is asked of the
    // second server only.
    void session_isTheSameAfterARestart_data() {
        QTest::addColumn<Before>("before");
        QTest::addColumn<bool>("ownFile");
        QTest::addColumn<int>("dataStatus");
        QTest::addColumn<int>("refreshStatus");
        QTest::newRow("signed in") << Before::nothing << false << 200 << 200;
        QTest::newRow("expired, still refreshable") << Before::expireAll << false << 403 << 200;
        QTest::newRow("revoked") << Before::revoke << false << 403 << 403;
        // The file, not the port, holds the sessions: the second server takes any free port.
        QTest::newRow("signed in, --tokens file") << Before::nothing << true << 200 << 200;
    }

    void session_isTheSameAfterARestart() {
        QFETCH(Before, before);
        QFETCH(bool, ownFile);
        QFETCH(int, dataStatus);
        QFETCH(int, refreshStatus);
        const QString ownTokens = mScratch.filePath(u"own-tokens.sqlite"_s);
        const QStringList fileArguments = ownFile ? QStringList{u"--tokens"_s, ownTokens} : QStringList{};

        std::unique_ptr<ReferenceServer> first;
        QVERIFY_THROWS_NO_EXCEPTION(first = std::make_unique<ReferenceServer>(fileArguments));
        const QString token = signIn(mHttp, first->baseUrl(), "demo", u"10"_s, u"gerente"_s);
        QVERIFY(!token.isEmpty());
        if (before == Before::expireAll)
            first->expireAllTokens();
        if (before == Before::revoke)
            QCOMPARE(mHttp.post(first->baseUrl() + u"/api/v2/auth/revoke"_s, dataHeaders(token)).status, 200);
        // Taken before the stop, so the same status later shows that the restart changed nothing.
        QCOMPARE(storesStatus(*first, token), dataStatus);
        QVERIFY2(first->stop(), qPrintable(first->errorOutput()));

        // The file knows the token by its digest only.
        const QByteArray bytes = bytesOf(ownFile ? ownTokens : defaultTokenFile(*first));
        // Also catches an unreadable file, whose empty bytes would pass the three checks for
        // absence below.
        QVERIFY(bytes.startsWith("SQLite format 3"));
        QVERIFY(bytes.contains(digestOf(token)));
        QVERIFY(!bytes.contains(token.toLatin1()));
        // Upper-case hex and the decoded bytes are ruled out as well, since either would give the
        // token back.
        QVERIFY(!bytes.contains(token.toUpper().toLatin1()));
        QVERIFY(!bytes.contains(QByteArray::fromHex(token.toLatin1())));

        std::unique_ptr<ReferenceServer> second;
        QVERIFY_THROWS_NO_EXCEPTION(second = std::make_unique<ReferenceServer>(
                                        ownFile ? fileArguments : onPortOf(*first), first->dataFolder()));
        QCOMPARE(storesStatus(*second, token), dataStatus);
        // Comes after the data check, because a refresh retires the token it renews.
        const Answer refreshed = refresh(*second, token);
        QCOMPARE(refreshed.status, refreshStatus);
        if (refreshed.status == 200) {
            const QString fresh = refreshed.json().object().value(u"token"_s).toString();
            QCOMPARE(storesStatus(*second, fresh), 200);
            QCOMPARE(mHttp.get(second->baseUrl() + u"/api/v2/senhas/10"_s, dataHeaders(fresh)).status, 200);
        }
        QVERIFY2(second->stop(), qPrintable(second->errorOutput()));
    }

    // The first server runs only to create the file and its table. The two tokens are then written
    // as rows, with expiry times no sign-in could give them.
    void staleTokens_areForgottenAtStart() {
        std::unique_ptr<ReferenceServer> first;
        QVERIFY_THROWS_NO_EXCEPTION(first = std::make_unique<ReferenceServer>());
        QVERIFY2(first->stop(), qPrintable(first->errorOutput()));
        const QString file = defaultTokenFile(*first);

        // Expired a day ago, still refreshable; expired eight days ago, past the week of grace.
        const QString recent(64, u'1');
        const QString stale(64, u'2');
        const qint64 now = testday::now().dateTime().toSecsSinceEpoch();
        // In seconds: 86,400 is one day, and 8 * 86,400 = 691,200 lies past the 604,800 of a week.
        for (const auto& [token, expire] :
             {std::pair{recent, now - 86400}, std::pair{stale, now - 8 * 86400}})
            QCOMPARE(sql(file,
                         "INSERT INTO tokens (digest, company, matr, expire, revoked) VALUES (?1, 'demo', 1, "
                         "?2, 0)",
                         {QString::fromLatin1(digestOf(token)), expire}),
                     QVariant());

        std::unique_ptr<ReferenceServer> second;
        QVERIFY_THROWS_NO_EXCEPTION(
            second = std::make_unique<ReferenceServer>(onPortOf(*first), first->dataFolder()));
        QCOMPARE(storesStatus(*second, recent), 403);
        QCOMPARE(refresh(*second, recent).status, 200);
        // A refusal alone does not show that the row was deleted; the counts after the stop do.
        QCOMPARE(refresh(*second, stale).status, 403);
        QVERIFY2(second->stop(), qPrintable(second->errorOutput()));

        const char* count = "SELECT COUNT(*) FROM tokens WHERE digest = ?1";
        // The renewed token keeps its row, although it is retired.
        QCOMPARE(sql(file, count, {QString::fromLatin1(digestOf(recent))}), QVariant(qint64(1)));
        QCOMPARE(sql(file, count, {QString::fromLatin1(digestOf(stale))}), QVariant(qint64(0)));
    }

    void damagedTokensFile_isSetAsideAndTheServerStartsEmpty() {
        std::unique_ptr<ReferenceServer> first;
        QVERIFY_THROWS_NO_EXCEPTION(first = std::make_unique<ReferenceServer>());
        const QString before = signIn(mHttp, first->baseUrl(), "demo", u"1"_s, u"demo123"_s);
        QVERIFY(!before.isEmpty());
        QVERIFY2(first->stop(), qPrintable(first->errorOutput()));
        const QString file = defaultTokenFile(*first);
        // 35 characters repeated 100 times give 3,500 bytes without an SQLite header.
        const QByteArray garbage = QByteArray("not a database, but a damaged file ").repeated(100);
        {
            // The inner block closes the file, and so flushes it, before the next server opens it.
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(garbage);
        }

        std::unique_ptr<ReferenceServer> second;
        QVERIFY_THROWS_NO_EXCEPTION(
            second = std::make_unique<ReferenceServer>(onPortOf(*first), first->dataFolder()));
        // The server's error output arrives while the event loop runs, so the warning naming the
        // file is waited for.
        QTRY_VERIFY2(second->errorOutput().contains(file), qPrintable(second->errorOutput()));
        QCOMPARE(storesStatus(*second, before), 403);
        const QString after = signIn(mHttp, second->baseUrl(), "demo", u"1"_s, u"demo123"_s);
        QCOMPARE(storesStatus(*second, after), 200);
        QVERIFY2(second->stop(), qPrintable(second->errorOutput()));
        // Kept for a look, not overwritten; the new file holds the new session.
        QCOMPARE(bytesOf(file + u".bad"_s), garbage);
        // Gone before the third start, so the session found there can only come from the new file.
        QVERIFY(QFile::remove(file + u".bad"_s));

        std::unique_ptr<ReferenceServer> third;
        QVERIFY_THROWS_NO_EXCEPTION(
            third = std::make_unique<ReferenceServer>(onPortOf(*first), first->dataFolder()));
        QCOMPARE(storesStatus(*third, after), 200);
        QVERIFY2(third->stop(), qPrintable(third->errorOutput()));
    }

    // The parent folder does not exist, so the file cannot be created. Sign-in, data and revoke
    // must work all the same, and the server must not create the folder or file on its own.
    void unusableTokensFile_keepsTheSessionsInMemory() {
        const QString file = mScratch.filePath(u"no-such-folder/tokens.sqlite"_s);
        std::unique_ptr<ReferenceServer> server;
        QVERIFY_THROWS_NO_EXCEPTION(server =
                                        std::make_unique<ReferenceServer>(QStringList{u"--tokens"_s, file}));
        QTRY_VERIFY2(server->errorOutput().contains(file), qPrintable(server->errorOutput()));
        const QString token = signIn(mHttp, server->baseUrl(), "demo", u"1"_s, u"demo123"_s);
        QCOMPARE(storesStatus(*server, token), 200);
        QCOMPARE(mHttp.post(server->baseUrl() + u"/api/v2/auth/revoke"_s, dataHeaders(token)).status, 200);
        QCOMPARE(storesStatus(*server, token), 403);
        QVERIFY2(server->stop(), qPrintable(server->errorOutput()));
        QVERIFY(!QFile::exists(file));
    }
};

QTEST_GUILESS_MAIN(SessionRestartTest)
#include "tst_server_session_restart.moc"
