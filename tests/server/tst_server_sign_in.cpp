// Sign-in under abuse: the throttle per account and per client address (clients on several
// loopback addresses, 127.0.0.N), a burst of sign-ins that must not hold back other requests, and
// old password hashes replaced at the next good sign-in.
#include "ledger.h"
#include "reference_server.h"
#include "sign_in_throttle.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QPasswordDigestor>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QtTest>
#include <sodium.h>
#include <sqlite3.h>

using namespace test;
using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray signInRequest(const QByteArray& company, const QByteArray& matr, const QByteArray& senha) {
    const QByteArray body = QJsonDocument(QJsonObject{{u"matr"_s, QString::fromUtf8(matr)},
                                                      {u"senha"_s, QString::fromUtf8(senha)}})
                                .toJson(QJsonDocument::Compact);
    return "POST /api/v2/auth HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nWEXO-BD: " + company +
           "\r\nConnection: close\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// One exchange from a socket bound to `source`, which the server sees as the client's address.
struct Exchange {
    QTcpSocket socket;
    QByteArray received;
    bool finished = false;

    Exchange(const QString& source, const QString& base, const QByteArray& request) {
        QObject::connect(&socket, &QTcpSocket::readyRead, &socket, [this] { received += socket.readAll(); });
        QObject::connect(&socket, &QTcpSocket::disconnected, &socket, [this] {
            received += socket.readAll();
            finished = true;
        });
        QObject::connect(&socket, &QTcpSocket::errorOccurred, &socket,
                         [this](QAbstractSocket::SocketError e) {
                             if (e != QAbstractSocket::RemoteHostClosedError)
                                 finished = true;
                         });
        QObject::connect(&socket, &QTcpSocket::connected, &socket,
                         [this, request] { socket.write(request); });
        socket.bind(QHostAddress(source));
        const QUrl url(base);
        socket.connectToHost(url.host(), static_cast<quint16>(url.port()));
    }
    int status() const { return received.startsWith("HTTP/1.1 ") ? received.mid(9, 3).toInt() : 0; }
    QByteArray header(const QByteArray& lowerName) const {
        const QByteArray head = received.left(received.indexOf("\r\n\r\n"));
        for (const QByteArray& line : head.split('\n'))
            if (line.toLower().startsWith(lowerName + ':'))
                return line.mid(lowerName.size() + 1).trimmed();
        return {};
    }
    QByteArray body() const { return received.mid(received.indexOf("\r\n\r\n") + 4); }
};

// Byte arrays go in as blobs, texts as texts.
int exec(sqlite3* db, const char* sql, const QVariantList& params = {}) {
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &q, nullptr) != SQLITE_OK)
        return -1;
    for (int i = 0; i < params.size(); ++i) {
        const QByteArray bytes = params[i].toByteArray();
        if (params[i].typeId() == QMetaType::QByteArray)
            sqlite3_bind_blob(q, i + 1, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        else
            sqlite3_bind_text(q, i + 1, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    }
    const int rc = sqlite3_step(q);
    sqlite3_finalize(q);
    return rc == SQLITE_DONE ? 0 : rc;
}

} // namespace

class SignInTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ReferenceServer> mShared;

private slots:
    void initTestCase() {
        QVERIFY_THROWS_NO_EXCEPTION(mShared = std::make_unique<ReferenceServer>());
        // Clients on addresses of their own; Linux answers the whole 127/8 on loopback.
        QTcpSocket probe;
        if (!probe.bind(QHostAddress(u"127.0.0.2"_s)))
            QSKIP("no second loopback address to sign in from");
    }

    // Each step: "<last byte of the client's 127.0.0.N address> <company> <matr> <password> <status>".
    void throttle_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("steps");
        const auto times = [](int n, const QString& step) {
            return QStringList(n, step);
        };
        QTest::newRow("five bad passwords, then refused unchecked")
            << QStringList()
            << times(5, u"1 demo 1 errada 401"_s) +
                   QStringList{u"1 demo 1 errada 429"_s, u"1 demo 1 demo123 429"_s};
        QTest::newRow("a success in between clears the counts")
            << QStringList()
            << times(4, u"1 demo 1 errada 401"_s) + QStringList{u"1 demo 1 demo123 200"_s} +
                   times(5, u"1 demo 1 errada 401"_s) + QStringList{u"1 demo 1 errada 429"_s};
        QTest::newRow("one address, five accounts: the address is throttled")
            << QStringList() << QStringList{u"1 demo 1 errada 401"_s,      u"1 demo 10 errada 401"_s,
                                            u"1 demo 57 errada 401"_s,     u"1 demo 99 errada 401"_s,
                                            u"1 demo 4242 errada 401"_s,   u"1 demo 10 gerente 429"_s,
                                            u"1 filial 1 filial123 429"_s, u"2 demo 10 gerente 200"_s};
        QTest::newRow("one account, five addresses: the account is throttled")
            << QStringList() << QStringList{u"1 demo 1 errada 401"_s,   u"2 demo 1 errada 401"_s,
                                            u"3 demo 1 errada 401"_s,   u"4 demo 1 errada 401"_s,
                                            u"5 demo 1 errada 401"_s,   u"6 demo 1 demo123 429"_s,
                                            u"6 demo 10 gerente 200"_s, u"6 filial 1 filial123 200"_s};
        QTest::newRow("an unknown account is throttled too")
            << QStringList()
            << QStringList{u"1 demo 4242 x 401"_s, u"2 demo 4242 x 401"_s, u"3 demo 4242 x 401"_s,
                           u"4 demo 4242 x 401"_s, u"5 demo 4242 x 401"_s, u"6 demo 4242 x 429"_s};
        QTest::newRow("a registration that cannot exist counts for the address")
            << QStringList()
            << times(5, u"7 demo 1a x 401"_s) +
                   QStringList{u"7 demo 1 demo123 429"_s, u"8 demo 1 demo123 200"_s};
        QTest::newRow("--sign-in-attempts sets the limit")
            << QStringList{u"--sign-in-attempts"_s, u"2"_s}
            << QStringList{u"1 demo 1 errada 401"_s, u"2 demo 1 errada 401"_s, u"3 demo 1 demo123 429"_s};
    }

    void throttle() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, steps);
        ReferenceServer server(arguments);
        for (int i = 0; i < steps.size(); ++i) {
            const QStringList s = steps[i].split(u' ');
            Exchange e(u"127.0.0."_s + s[0], server.baseUrl(),
                       signInRequest(s[1].toUtf8(), s[2].toUtf8(), s[3].toUtf8()));
            QTRY_VERIFY_WITH_TIMEOUT(e.finished, 30000);
            const QString where = u"step %1: %2 → %3"_s.arg(i + 1).arg(steps[i]).arg(e.status());
            QVERIFY2(e.status() == s[4].toInt(), qPrintable(where));
            if (e.status() != 429)
                continue;
            // How long to wait, in the header and in the text the client shows.
            const int wait = e.header("retry-after").toInt();
            QVERIFY2(wait >= 1 && wait <= 60,
                     qPrintable(where + u" Retry-After "_s + QString::fromLatin1(e.header("retry-after"))));
            QCOMPARE(QString::fromUtf8(e.body()),
                     u"Muitas tentativas de entrada. Tente novamente em %1 segundos."_s.arg(wait));
            QVERIFY(e.header("content-type").startsWith("text/plain"));
        }
        QVERIFY2(server.stop(), qPrintable(server.errorOutput()));
    }

    void throttle_forgetsOldEntriesAndStaysBounded() {
        using namespace std::chrono_literals;
        wexo::server::SignInThrottle throttle({.attempts = 2, .window = 60s, .maxKeys = 100});
        const auto t0 = wexo::server::SignInThrottle::Clock::now();
        QVERIFY(!throttle.admit("demo/1", "10.0.0.1", t0));
        QVERIFY(!throttle.admit("demo/1", "10.0.0.2", t0 + 10s));
        QCOMPARE(throttle.admit("demo/1", "10.0.0.3", t0 + 20s), std::optional(40s));
        // The oldest attempt leaves the window: one more may go.
        QVERIFY(!throttle.admit("demo/1", "10.0.0.4", t0 + 61s));
        // A flood of addresses and accounts never holds more than the bound of each.
        for (int i = 0; i < 1000; ++i)
            throttle.admit("demo/" + std::to_string(i), "10.1." + std::to_string(i), t0 + 62s);
        QVERIFY2(throttle.keys() <= 200, qPrintable(QString::number(throttle.keys())));
        // A minute later they are all forgotten at the next attempt.
        QVERIFY(!throttle.admit("demo/1", "10.0.0.9", t0 + 200s));
        QCOMPARE(throttle.keys(), std::size_t(2));
    }

    void burstOfSignIns_doesNotHoldBackStatus() {
        // One I/O thread: a hash made on it would hold every other request back.
        ReferenceServer server({u"--threads"_s, u"1"_s, u"--sign-in-attempts"_s, u"1000"_s});
        constexpr int kBurst = 32;
        std::vector<std::unique_ptr<Exchange>> burst;
        for (int i = 0; i < kBurst; ++i)
            burst.push_back(std::make_unique<Exchange>(u"127.0.0.1"_s, server.baseUrl(),
                                                       i % 2 ? signInRequest("demo", "10", "errada")
                                                             : signInRequest("demo", "10", "gerente")));
        QTRY_VERIFY_WITH_TIMEOUT(server.requestsTo(u"/api/v2/auth"_s) == kBurst, 20000);

        Http http;
        QElapsedTimer clock;
        clock.start();
        const Answer status = http.post(server.baseUrl() + u"/api/v2/status"_s);
        const qint64 ms = clock.elapsed();
        const auto unanswered =
            std::count_if(burst.begin(), burst.end(), [](const auto& e) { return !e->finished; });
        QCOMPARE(status.status, 200);
        QVERIFY2(ms < 3000, qPrintable(u"status took %1 ms"_s.arg(ms)));
        // Answered while the burst was still being hashed, not after it.
        QVERIFY2(unanswered >= kBurst / 2,
                 qPrintable(u"%1 sign-ins left when status answered"_s.arg(unanswered)));

        QTRY_VERIFY_WITH_TIMEOUT(
            std::all_of(burst.begin(), burst.end(), [](const auto& e) { return e->finished; }), 60000);
        for (int i = 0; i < kBurst; ++i)
            QCOMPARE(burst[i]->status(), i % 2 ? 401 : 200);
        QVERIFY2(server.stop(), qPrintable(server.errorOutput()));
    }

    // Rows an older server wrote: PBKDF2, or Argon2 weaker than today's; in a file whose table may
    // even lack the column of the hash.
    void oldHash_isReplacedAtTheNextGoodSignIn_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("PBKDF2, file without the hash column") << u"pbkdf2"_s;
        QTest::newRow("Argon2id with less memory and one pass") << u"argon2id-weak"_s;
        QTest::newRow("Argon2i") << u"argon2i"_s;
    }

    void oldHash_isReplacedAtTheNextGoodSignIn() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        for (const char* name : {"demo.db", "filial.db"})
            QVERIFY(QFile::copy(mShared->dataFolder() + u'/' + QLatin1String(name),
                                dir.filePath(QLatin1String(name))));
        const QString file = dir.filePath(u"filial.db"_s);
        {
            sqlite3* db = nullptr;
            QCOMPARE(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
            const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> owner(db, &sqlite3_close);
            if (kind == u"pbkdf2"_s) {
                const QByteArray salt = QByteArray::fromHex("00112233445566778899aabbccddeeff");
                const QByteArray key = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256,
                                                                          "filial123", salt, 120000, 32);
                QCOMPARE(exec(db, "ALTER TABLE usuarios DROP COLUMN hash"), 0);
                QCOMPARE(exec(db,
                              "UPDATE usuarios SET sal = ?1, chave = ?2, iteracoes = 120000 WHERE matr = 1",
                              {salt, key}),
                         0);
            } else {
                QVERIFY(sodium_init() >= 0);
                char out[crypto_pwhash_STRBYTES];
                const bool weak = kind == u"argon2id-weak"_s;
                QCOMPARE(
                    crypto_pwhash_str_alg(out, "filial123", 9, weak ? 1 : 3, weak ? 8u << 20 : 32u << 20,
                                          weak ? crypto_pwhash_ALG_ARGON2ID13 : crypto_pwhash_ALG_ARGON2I13),
                    0);
                QCOMPARE(exec(db, "UPDATE usuarios SET hash = ?1 WHERE matr = 1", {QString::fromLatin1(out)}),
                         0);
            }
        }

        ReferenceServer server({}, dir.path());
        Http http;
        QVERIFY(signIn(http, server.baseUrl(), "filial", u"1"_s, u"filial123"_s).size() == 64);
        {
            const Ledger ledger(file);
            const auto row = ledger
                                 .rows("SELECT hash, length(sal), length(chave), iteracoes FROM usuarios "
                                       "WHERE matr = 1")
                                 .value(0);
            QCOMPARE(row.size(), 4);
            QVERIFY2(row[0].toString().startsWith(u"$argon2id$v=19$m=19456,t=2,p=1$"_s),
                     qPrintable(row[0].toString()));
            QCOMPARE(row[1].toInt(), 0);
            QCOMPARE(row[2].toInt(), 0);
            QCOMPARE(row[3].toInt(), 0);
        }
        // The new hash holds the same password, and only it.
        QVERIFY(signIn(http, server.baseUrl(), "filial", u"1"_s, u"filial123"_s).size() == 64);
        QVERIFY(signIn(http, server.baseUrl(), "filial", u"1"_s, u"errada"_s).isEmpty());
        QVERIFY2(server.stop(), qPrintable(server.errorOutput()));
    }

    void cleanupTestCase() {
        if (mShared)
            QVERIFY2(mShared->stop(), qPrintable(mShared->errorOutput()));
    }
};

QTEST_GUILESS_MAIN(SignInTest)
#include "tst_server_sign_in.moc"
