// The control endpoint: each fault switch as the dashboard would meet it, request counters,
// the charset switch, and many simultaneous keep-alive connections.
#include "reference_server.h"
#include "test_day.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QStringDecoder>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

using namespace test;
using namespace Qt::Literals::StringLiterals;

// Tests one running server from outside: a test asks for an honest answer, posts a fault rule to
// the control endpoint, asks again and compares. The server and the session token are made once in
// initTestCase and shared by the tests, so cleanup deletes the rules after each test and data row;
// several checks count on starting with an empty rule list. Control requests are not touched by
// the rules, even by one for the path "*", which is why the rules can still be listed and deleted
// while it is in force. The start-up refusals run separate processes on the same data folder.
class FaultsTest : public QObject {
    Q_OBJECT

private:
    // Made in initTestCase and stopped in cleanupTestCase. Its data folder is lent to the other
    // servers that tests start.
    std::unique_ptr<ReferenceServer> mServer;
    Http mHttp;
    // Token of user 1 in the demo database, obtained before any fault is set; data() sends it with
    // each request.
    QString mToken;

    QString url(const QString& path) const { return mServer->baseUrl() + path; }
    // Sales values for the ten days that end at testday::now(). Built from the test day and not
    // from the clock, so that it falls within the days the server has data for.
    QString valuesPath() const {
        const QDateTime now = testday::now().dateTime();
        return QStringLiteral("/api/v1/sales/values/%1/%2/0").arg(wireUtc(now.addDays(-10)), wireUtc(now));
    }
    // Starts in the year before the test day's.
    QString averageTicketPath() const {
        return QStringLiteral("/api/v1/sales/average_ticket/%1/0").arg(testday::now().date().year() - 1);
    }
    // A request to the control endpoint, with its secret.
    Answer control(const QByteArray& method, const QString& path, const QByteArray& body = {}) {
        // The same headers go with every method, so a GET or DELETE with an empty body carries the
        // content type too. Tests that need a wrong or absent secret must call mHttp themselves.
        return mHttp.send(method, url(path),
                          mServer->controlHeaders() + Headers{{"Content-Type", "application/json"}}, body);
    }
    // Returns the control endpoint's answer. Where a test drops it, a rule that was not accepted
    // shows up as an undisturbed answer in the checks that follow.
    Answer setFault(const QJsonObject& rule) {
        return control("POST", QStringLiteral("/control/faults"),
                       QJsonDocument(rule).toJson(QJsonDocument::Compact));
    }
    // An ordinary signed-in request, subject to whatever rules are set.
    Answer data(const QString& path) { return mHttp.get(url(path), dataHeaders(mToken)); }
    // An answer that is not a JSON object gives an empty object, in which each counter reads as 0.
    QJsonObject counters() { return control("GET", QStringLiteral("/control/counters")).json().object(); }
    // Writes the request by hand for rawExchange, where the declared length and the closing of the
    // connection can be seen. The optional header brings its own leading line break, so the final
    // blank line ends the head in both cases. The database is fixed to demo, so the token must be
    // one of demo's.
    static QByteArray rawGet(const QString& path, const QString& token, bool keepAlive = true) {
        return "GET " + QUrl(path).toEncoded() +
               " HTTP/1.1\r\nHost: 127.0.0.1\r\nWEXO-BD: demo\r\nAuthorization: Bearer " + token.toUtf8() +
               (keepAlive ? "" : "\r\nConnection: close") + "\r\n\r\n";
    }

    // Starts the server with `arguments` after the usual ones and expects it to exit at once, without
    // listening, saying `message`.
    void refusesToStart(const QStringList& arguments, const QString& message) {
        // A failed check returns from this helper only, not from the test that called it, so
        // callers make it their last statement.
        QProcess server;
        // Port 0 lets the system choose a free one, so a server that did start would not collide
        // with mServer and fail for that reason instead.
        server.start(QStringLiteral(WEXO_SERVER_BINARY),
                     QStringList{u"--port"_s, u"0"_s, u"--data"_s, mServer->dataFolder()} + arguments);
        // A server that wrongly starts keeps running, so this times out and fails; the QProcess
        // destructor then kills it.
        QVERIFY(server.waitForFinished(60000));
        // The exit code means something only after a normal exit, and a crash must not pass for a
        // refusal.
        QCOMPARE(server.exitStatus(), QProcess::NormalExit);
        QVERIFY(server.exitCode() != 0);
        QVERIFY(server.readAllStandardOutput().isEmpty()); // it never listened
        const QString errors = QString::fromUtf8(server.readAllStandardError());
        QVERIFY2(errors.contains(message), qPrintable(errors));
    }

private slots:
    void initTestCase() {
        // The constructor reports a failed start by throwing; the macro turns that into a test
        // failure, after which Qt Test skips the test functions.
        QVERIFY_THROWS_NO_EXCEPTION(mServer = std::make_unique<ReferenceServer>());
        mToken = signIn(mHttp, mServer->baseUrl(), "demo", QStringLiteral("1"), QStringLiteral("demo123"));
        QVERIFY(!mToken.isEmpty());
    }

    // Qt Test runs this after each data row, also after a failed one, so no rule reaches the next.
    // It also checks each time that the control endpoint still answers under the rules the test
    // left.
    void cleanup() { QCOMPARE(control("DELETE", QStringLiteral("/control/faults")).status, 200); }

    void control_isOffUnlessAsked() {
        std::unique_ptr<ReferenceServer> plain;
        // Shares the data folder with mServer, which keeps running meanwhile.
        QVERIFY_THROWS_NO_EXCEPTION(plain = std::make_unique<ReferenceServer>(
                                        QStringList{}, mServer->dataFolder(), ReferenceServer::Control::off));
        // The body is a well-formed rule, so the 404 comes from the endpoint being off and not
        // from a bad request.
        for (const QByteArray& method : {QByteArray("GET"), QByteArray("POST"), QByteArray("DELETE")})
            QCOMPARE(mHttp
                         .send(method, plain->baseUrl() + QStringLiteral("/control/faults"),
                               {{"Content-Type", "application/json"}}, R"({"path":"*","status":500})")
                         .status,
                     404);
        // The token comes from this server, not from mServer. Had the POST above been taken as a
        // rule, its 500 for every path would show in this sign-in and in the request after it.
        const QString token =
            signIn(mHttp, plain->baseUrl(), "demo", QStringLiteral("1"), QStringLiteral("demo123"));
        QCOMPARE(mHttp.get(plain->baseUrl() + QStringLiteral("/api/v1/stores"), dataHeaders(token)).status,
                 200);
        QVERIFY2(plain->stop(), qPrintable(plain->errorOutput()));
    }

    void control_needsItsSecret_data() {
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("given"); // %1 stands for the server's secret, %h for its first half
        QTest::addColumn<int>("status");
        QTest::newRow("no header") << false << QString() << 403;
        // An empty value must count as no secret at all, the same as a missing header.
        QTest::newRow("empty header") << true << QString() << 403;
        QTest::newRow("wrong secret") << true << QStringLiteral("0123456789abcdef") << 403;
        // This row and the next catch a comparison that looks only at the shorter of the two
        // strings: one is longer than the secret, the other is a true beginning of it.
        QTest::newRow("the secret and more") << true << QStringLiteral("%1x") << 403;
        QTest::newRow("the secret's first half") << true << QStringLiteral("%h") << 403;
        QTest::newRow("the secret") << true << QStringLiteral("%1") << 200;
    }
    void control_needsItsSecret() {
        QFETCH(bool, sent);
        QFETCH(QString, given);
        QFETCH(int, status);
        // The secret is the value of the first control header. On an empty list value(0) gives an
        // empty pair, which the next check catches before the rows lose their meaning.
        const QString secret = QString::fromLatin1(mServer->controlHeaders().value(0).second);
        QVERIFY(!secret.isEmpty());
        // With the secret "abcdef", "%1x" becomes "abcdefx" and "%h" becomes "abc"; the rows
        // without a placeholder pass unchanged.
        const QByteArray value =
            given.replace(u"%1"_s, secret).replace(u"%h"_s, secret.left(secret.size() / 2)).toLatin1();
        Headers headers{{"Content-Type", "application/json"}};
        if (sent)
            headers.append({"X-Wexo-Control", value});
        // Sent directly and not through control(), which would add the right secret.
        const Answer added = mHttp.post(url(u"/control/faults"_s), headers, R"({"path":"*","status":500})");
        QCOMPARE(added.status, status);
        const Answer counters = mHttp.get(url(u"/control/counters"_s), headers);
        QCOMPARE(counters.status, status);
        // A refusal must also leave no trace. The rule list is read with the right secret, since
        // the wrong one would only get another 403, and an ordinary request must not meet the 500
        // the rule asked for.
        if (status == 403) {
            QCOMPARE(QString::fromUtf8(added.body), u"Segredo de controle ausente ou inválido."_s);
            QVERIFY(control("GET", u"/control/faults"_s).json().array().isEmpty());
            QCOMPARE(data(u"/api/v1/stores"_s).status, 200);
        } else {
            // Exactly one, because cleanup removed what earlier rows added.
            QCOMPARE(control("GET", u"/control/faults"_s).json().array().size(), 1);
        }
    }

    void control_withoutASecretRefusesToStart_data() {
        // "%1" stands for a temporary folder that exists only once the test runs.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("no secret") << QStringList{u"--control"_s} << u"--control-secret-file"_s;
        QTest::newRow("empty secret")
            << QStringList{u"--control"_s, u"--control-secret"_s, QString()} << u"--control-secret-file"_s;
        QTest::newRow("missing file") << QStringList{u"--control"_s, u"--control-secret-file"_s, u"%1/none"_s}
                                      << u"segredo de controle"_s;
        QTest::newRow("empty file") << QStringList{u"--control"_s, u"--control-secret-file"_s, u"%1/empty"_s}
                                    << u"segredo de controle"_s;
    }
    void control_withoutASecretRefusesToStart() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QTemporaryDir folder;
        QFile empty(folder.filePath(u"empty"_s));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        // The "empty" file holds a lone line break, so a server that took it as a secret would
        // fail this row.
        empty.write("\n");
        empty.close();
        // Readable by its owner only, so that the refusal is about the content and not about the
        // permissions.
        QVERIFY(empty.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        for (QString& a : arguments)
            a.replace(u"%1"_s, folder.path());
        refusesToStart(arguments, message);
    }

    // A secret others can read is no secret: the server does not start with it.
    void control_refusesASecretOthersMayRead_data() {
        QTest::addColumn<QFileDevice::Permissions>("permissions");
        const auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        // Group and others are tried together and then one by one, so that either bit alone has to
        // be enough. The owner can read the file in each row.
        QTest::newRow("0644") << (owner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        QTest::newRow("0640") << (owner | QFileDevice::ReadGroup);
        QTest::newRow("0604") << (owner | QFileDevice::ReadOther);
    }
    void control_refusesASecretOthersMayRead() {
        QFETCH(QFileDevice::Permissions, permissions);
        QTemporaryDir folder;
        QFile secret(folder.filePath(u"secret"_s));
        QVERIFY(secret.open(QIODevice::WriteOnly));
        // A usable secret, so the permissions are the only ground for refusing it.
        secret.write("a-secret-long-enough-to-be-one\n");
        secret.close();
        QVERIFY(secret.setPermissions(permissions));
        refusesToStart({u"--control"_s, u"--control-secret-file"_s, secret.fileName()},
                       u"pode ser lido por outros usuários"_s);
    }

    void today_refusesWhatIsNoLocalMoment_data() {
        QTest::addColumn<QString>("moment");
        // 2026 is not a leap year, so February ends on the 28th.
        QTest::newRow("no such day") << u"2026-02-29"_s;
        QTest::newRow("no such month") << u"2026-13-01"_s;
        // ISO 8601 has allowed 24:00:00 for the midnight that ends a day, so a lenient parser
        // could take this as the 19th. Several rows below are also readable moments, refused for
        // their form.
        QTest::newRow("no such hour") << u"2026-11-18T24:00:00"_s;
        QTest::newRow("minutes only") << u"2026-11-18T10:00"_s;
        QTest::newRow("a space for T") << u"2026-11-18 10:00:00"_s;
        QTest::newRow("in UTC") << u"2026-11-18T10:00:00Z"_s;
        QTest::newRow("day first") << u"18/11/2026"_s;
        QTest::newRow("empty") << QString();
    }
    void today_refusesWhatIsNoLocalMoment() {
        QFETCH(QString, moment);
        refusesToStart({u"--today"_s, moment}, u"Data inválida para --today"_s);
    }

    void control_refusesMalformedRules_data() {
        // Each rule has one defect and is otherwise plain, so the 400 can be put down to that
        // defect.
        QTest::addColumn<QByteArray>("rule");
        QTest::newRow("not JSON") << QByteArray("latency=5");
        QTest::newRow("no path") << QByteArray(R"({"status":500})");
        QTest::newRow("status out of range") << QByteArray(R"({"path":"*","status":42})");
        QTest::newRow("latency of the wrong type") << QByteArray(R"({"path":"*","latency_ms":"lots"})");
        QTest::newRow("unknown switch") << QByteArray(R"({"path":"*","explode":true})");
        QTest::newRow("zero times") << QByteArray(R"({"path":"*","times":0})");
    }
    void control_refusesMalformedRules() {
        QFETCH(QByteArray, rule);
        QCOMPARE(control("POST", QStringLiteral("/control/faults"), rule).status, 400);
        // A refused rule is not kept in part either.
        QVERIFY(control("GET", QStringLiteral("/control/faults")).json().array().isEmpty());
    }

    void forcedStatus_answersThatStatusAndBody_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::newRow("500") << 500 << QStringLiteral("Falha simulada no servidor");
        QTest::newRow("403") << 403 << QStringLiteral("Sessão expirada");
        QTest::newRow("404 products") << 404 << QStringLiteral("Não encontrado");
        // A success code is forced just as an error is, with plain text where a client would
        // expect JSON.
        QTest::newRow("201") << 201 << QStringLiteral("Criado");
    }
    void forcedStatus_answersThatStatusAndBody() {
        QFETCH(int, status);
        QFETCH(QString, body);
        // Here the answer to setFault is checked too, so a rejected rule is not mistaken for one
        // that does not match.
        QCOMPARE(setFault({{QStringLiteral("path"), QStringLiteral("/api/v1/sales/values/*")},
                           {QStringLiteral("status"), status},
                           {QStringLiteral("body"), body}})
                     .status,
                 200);
        const Answer a = data(valuesPath());
        QCOMPARE(a.status, status);
        // The accented texts come out right only if the server sends the forced body in UTF-8.
        QCOMPARE(QString::fromUtf8(a.body), body);
        // Only the matching path is touched.
        QCOMPARE(data(QStringLiteral("/api/v1/stores")).status, 200);
    }

    void notJson_answers200WithABodyThatIsNotJson() {
        // The pattern may begin with a star: this one covers the route whatever comes before it
        // and whatever dates follow.
        setFault({{QStringLiteral("path"), QStringLiteral("*/by_payment_method/*")},
                  {QStringLiteral("not_json"), true}});
        const QDateTime now = testday::now().dateTime();
        const Answer a = data(QStringLiteral("/api/v1/sales/by_payment_method/%1/%2/0")
                                  .arg(wireUtc(now.addDays(-3)), wireUtc(now)));
        QCOMPARE(a.status, 200);
        // An empty body would fail to parse as well, so it is ruled out first.
        QVERIFY(!a.body.isEmpty());
        QJsonParseError error;
        QJsonDocument::fromJson(a.body, &error);
        QVERIFY(error.error != QJsonParseError::NoError);
    }

    void wrongTypes_turnEveryNumberIntoText() {
        // Taken before the rule is set; afterwards the same request would already be altered.
        const QJsonObject honest = data(valuesPath()).json().object();
        setFault({{QStringLiteral("path"), QStringLiteral("/api/v1/sales/values/*")},
                  {QStringLiteral("wrong_types"), true}});
        const QJsonObject broken = data(valuesPath()).json().object();
        // Equal key lists first, so that the loop below covers each field of both answers.
        QCOMPARE(broken.keys(), honest.keys());
        for (const QString& key : honest.keys()) {
            QVERIFY2(broken.value(key).isString(), qPrintable(key));
            // The text must still read as the same number: 12.5 has to arrive as "12.5". Text that
            // is no number converts to 0 and would not match an honest value other than 0.
            QCOMPARE(broken.value(key).toString().toDouble(), honest.value(key).toDouble());
        }
    }

    void badMonth_addsAMonthOutsideOneToTwelve() {
        const QJsonArray honest = data(averageTicketPath()).json().array();
        setFault({{QStringLiteral("path"), QStringLiteral("*/average_ticket/*")},
                  {QStringLiteral("bad_month"), true}});
        const QJsonArray broken = data(averageTicketPath()).json().array();
        // The wrong month is one more entry at the end. The size is checked first, which also
        // keeps the indexes of the loop below within both arrays.
        QCOMPARE(broken.size(), honest.size() + 1);
        QCOMPARE(broken.last().toObject().value(QStringLiteral("mes")).toInt(), 13);
        // The added entry still has a proper number here, so the month is what a reader has to
        // catch.
        QVERIFY(broken.last().toObject().value(QStringLiteral("markup")).isDouble());
        for (qsizetype i = 0; i < honest.size(); ++i)
            QCOMPARE(broken[i], honest[i]);
    }

    void drop_closesTheConnectionMidBody() {
        setFault(
            {{QStringLiteral("path"), QStringLiteral("/api/v1/stores")}, {QStringLiteral("drop"), true}});
        const RawAnswer raw =
            rawExchange(mServer->baseUrl(), rawGet(QStringLiteral("/api/v1/stores"), mToken));
        QVERIFY(raw.head.startsWith("HTTP/1.1 200"));
        QVERIFY(raw.closedByServer);
        // The length comes from the head, which arrives whole; the connection ends before that
        // many bytes of body have come.
        QVERIFY(raw.contentLength > 0);
        QVERIFY(raw.body.size() < raw.contentLength);
        // Through QNetworkAccessManager the dashboard never gets a whole answer: Qt 6.4 usually
        // reports the reset, but may also hand over the short body as if it were complete.
        const Answer a = data(QStringLiteral("/api/v1/stores"));
        // Covers both outcomes: an error is reported, or the cut JSON lacks its closing bracket
        // and does not parse.
        QVERIFY(a.error != QNetworkReply::NoError || a.json().isNull());
        QVERIFY(a.body.size() < raw.contentLength);
    }

    void trickle_deliversTheWholeBodyInSlowPieces() {
        const QByteArray honest = data(QStringLiteral("/api/v1/stores")).body;
        setFault({{QStringLiteral("path"), QStringLiteral("/api/v1/stores")},
                  {QStringLiteral("trickle_ms"), 15},
                  {QStringLiteral("trickle_bytes"), 64}});
        QElapsedTimer clock;
        clock.start();
        const RawAnswer raw =
            rawExchange(mServer->baseUrl(), rawGet(QStringLiteral("/api/v1/stores"), mToken));
        QCOMPARE(raw.body, honest);
        // One read would mean that the body came in a single piece.
        QVERIFY(raw.reads >= 2);
        // A lower bound only: the pauses can be longer on a busy machine, never shorter.
        const qint64 pieces = (honest.size() + 63) / 64;
        // The division rounds up: 200 bytes make (200 + 63) / 64 = 4 pieces, so at least 60 ms,
        // while 64 bytes make just 1. Each piece is expected to cost a full pause, the only piece
        // of a short body included.
        QVERIFY(clock.elapsed() >= pieces * 15);
    }

    void latency_delaysTheAnswerButNotItsContent() {
        const QJsonDocument honest = data(valuesPath()).json();
        setFault({{QStringLiteral("path"), QStringLiteral("/api/v1/sales/*")},
                  {QStringLiteral("latency_ms"), 400}});
        QElapsedTimer clock;
        clock.start();
        const Answer a = data(valuesPath());
        // A lower bound only, since a busy machine may add to the delay. The time to send the
        // request counts as well.
        QVERIFY(clock.elapsed() >= 400);
        QCOMPARE(a.status, 200);
        QCOMPARE(a.json(), honest);
    }

    void latin1_answersWithoutCharsetInLatin1() {
        const Answer utf8 = data(QStringLiteral("/api/v1/stores"));
        setFault({{QStringLiteral("path"), QStringLiteral("*")}, {QStringLiteral("latin1"), true}});
        const Answer latin = data(QStringLiteral("/api/v1/stores"));
        QCOMPARE(latin.status, 200);
        QCOMPARE(latin.contentType, QByteArray("application/json"));
        // In Latin-1 each accented letter is one byte, E3 and F3 here; UTF-8 would use two. The
        // letters after the escapes are not hexadecimal digits, so each escape ends where it
        // should.
        QVERIFY(latin.body.contains("S\xe3o Crist\xf3v\xe3o"));
        QStringDecoder decoder(QStringDecoder::Latin1);
        const QString text = decoder(latin.body);
        // QJsonDocument parses UTF-8 only, so the decoded text is encoded again before it is
        // compared with the honest answer.
        QCOMPARE(QJsonDocument::fromJson(text.toUtf8()), utf8.json());
        // Error texts follow the switch too.
        const Answer refused = mHttp.post(url(QStringLiteral("/api/v2/auth")), {{"WEXO-BD", "demo"}},
                                          R"({"matr":"1","senha":"x"})");
        QCOMPARE(refused.contentType, QByteArray("text/plain"));
        QCOMPARE(QString(QStringDecoder(QStringDecoder::Latin1)(refused.body)),
                 QStringLiteral("Usuário ou senha inválidos."));
    }

    void times_limitsARuleToItsFirstRequests() {
        setFault({{QStringLiteral("path"), QStringLiteral("/api/v1/stores")},
                  {QStringLiteral("status"), 503},
                  {QStringLiteral("times"), 2}});
        QCOMPARE(data(QStringLiteral("/api/v1/stores")).status, 503);
        QCOMPARE(data(QStringLiteral("/api/v1/stores")).status, 503);
        QCOMPARE(data(QStringLiteral("/api/v1/stores")).status, 200);
        // A rule that has used up its two requests leaves the list instead of staying there with
        // none left.
        QVERIFY(control("GET", QStringLiteral("/control/faults")).json().array().isEmpty());
    }

    void latestMatchingRuleWins_andClearingRestoresEverything() {
        // Both rules match the stores path but only this one matches the values path, and the
        // different statuses tell which rule answered.
        setFault({{QStringLiteral("path"), QStringLiteral("/api/*")}, {QStringLiteral("status"), 500}});
        setFault(
            {{QStringLiteral("path"), QStringLiteral("/api/v1/stores")}, {QStringLiteral("status"), 502}});
        QCOMPARE(data(QStringLiteral("/api/v1/stores")).status, 502);
        QCOMPARE(data(valuesPath()).status, 500);
        QCOMPARE(control("GET", QStringLiteral("/control/faults")).json().array().size(), 2);
        // Deleted here and not left to cleanup, because the next two requests check that both
        // paths recover.
        QCOMPARE(control("DELETE", QStringLiteral("/control/faults")).status, 200);
        QCOMPARE(data(QStringLiteral("/api/v1/stores")).status, 200);
        QCOMPARE(data(valuesPath()).status, 200);
    }

    void counters_tellWhichRequestsWereSent() {
        // Requests of earlier tests have been counted too, so the counts below need a fresh start.
        QCOMPARE(control("DELETE", QStringLiteral("/control/counters")).status, 200);
        // Still 0 after the DELETE and this very GET: control requests are not counted.
        QCOMPARE(counters().value(QStringLiteral("total")).toInteger(), 0);

        // A sign-in and one refresh, and no sales request at all.
        const QString token =
            signIn(mHttp, mServer->baseUrl(), "demo", QStringLiteral("10"), QStringLiteral("gerente"));
        QCOMPARE(mHttp.post(url(QStringLiteral("/api/v2/auth/refresh")), dataHeaders(token)).status, 200);
        // Routes are counted without their parameters, so different date ranges add up under one
        // name.
        QJsonObject routes = counters().value(QStringLiteral("routes")).toObject();
        QCOMPARE(routes.value(QStringLiteral("/api/v2/auth")).toInteger(), 1);
        QCOMPARE(routes.value(QStringLiteral("/api/v2/auth/refresh")).toInteger(), 1);
        for (const QString& route : routes.keys())
            QVERIFY2(!route.startsWith(QStringLiteral("/api/v1/sales")), qPrintable(route));

        // The answers do not matter here, only that the requests were sent.
        data(valuesPath());
        data(valuesPath());
        data(averageTicketPath());
        const QJsonObject after = counters();
        routes = after.value(QStringLiteral("routes")).toObject();
        QCOMPARE(routes.value(QStringLiteral("/api/v1/sales/values")).toInteger(), 2);
        QCOMPARE(routes.value(QStringLiteral("/api/v1/sales/average_ticket")).toInteger(), 1);
        // Paths, unlike routes, are counted with their parameters.
        QCOMPARE(after.value(QStringLiteral("paths")).toObject().value(averageTicketPath()).toInteger(), 1);
        // One sign-in, one refresh, two for values and one for average ticket: 1 + 1 + 2 + 1 = 5.
        QCOMPARE(after.value(QStringLiteral("total")).toInteger(), 5);
    }

    void manyConnections_allServedAndKeptAlive() {
        // 40 connections at once, each asked twice on the same socket, while every answer is held back.
        setFault({{QStringLiteral("path"), QStringLiteral("/api/v2/status")},
                  {QStringLiteral("latency_ms"), 300}});
        constexpr int kConnections = 40;
        std::vector<std::unique_ptr<QTcpSocket>> sockets;
        const QUrl base(mServer->baseUrl());
        // All connections are begun before any is waited for, so that they open side by side.
        for (int i = 0; i < kConnections; ++i) {
            sockets.push_back(std::make_unique<QTcpSocket>());
            sockets.back()->connectToHost(base.host(), static_cast<quint16>(base.port()));
        }
        for (auto& s : sockets)
            QVERIFY(s->waitForConnected(10000));
        const QByteArray request =
            "POST /api/v2/status HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n\r\n";
        // The second round goes over the same sockets, which works only if the server kept them
        // open after the first answer.
        for (int round = 0; round < 2; ++round) {
            for (auto& s : sockets)
                s->write(request);
            std::vector<QByteArray> got(kConnections);
            QDeadlineTimer deadline(60000);
            int complete = 0;
            while (complete < kConnections && !deadline.hasExpired()) {
                // Counted afresh on each pass, because a finished socket is visited again and
                // would otherwise be added twice.
                complete = 0;
                for (int i = 0; i < kConnections; ++i) {
                    auto& s = sockets[static_cast<std::size_t>(i)];
                    // With no event loop running, this wait is also what sends the buffered
                    // request. At up to 5 ms for each of 40 sockets a first pass takes about 200
                    // ms, less than the 300 ms of latency, so the requests overlap in the server.
                    s->waitForReadyRead(5);
                    got[static_cast<std::size_t>(i)] += s->readAll();
                    // The status answer is a JSON object, so its closing brace marks the end
                    // without reading the declared length. Pieces are gathered across passes,
                    // since an answer may arrive in several.
                    complete += got[static_cast<std::size_t>(i)].endsWith("}") ? 1 : 0;
                }
            }
            QCOMPARE(complete, kConnections);
            for (const QByteArray& answer : got) {
                QVERIFY(answer.startsWith("HTTP/1.1 200"));
                QVERIFY(answer.contains("Connection: keep-alive"));
            }
        }
        for (auto& s : sockets)
            QCOMPARE(s->state(), QAbstractSocket::ConnectedState);
    }

    // Runs once after the last test; a stop that fails shows what the server wrote to its error
    // output.
    void cleanupTestCase() { QVERIFY2(mServer->stop(), qPrintable(mServer->errorOutput())); }
};

QTEST_GUILESS_MAIN(FaultsTest)
#include "tst_server_faults.moc"
