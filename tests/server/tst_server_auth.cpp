// Sign-in, session and rights through real HTTP: every demo account, refusals, the whole
// auth → rights → data → revoke → 403 flow and the refresh of an expired token.
#include "ledger.h"
#include "reference_server.h"
#include "test_day.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

using namespace test;
using namespace Qt::Literals::StringLiterals;

// Runs a real server process and checks its answers over HTTP, with the generated company
// databases as the source of accounts. initTestCase starts one server that the test slots share
// through mBase and mHttp, and cleanupTestCase stops it and checks how it ended. Qt Test calls the
// private slots in the order they are declared, and a slot with a _data twin runs once per row of
// that twin. Tests that need a token sign in for themselves, so expiring or revoking tokens in one
// leaves the next unaffected. Tests that need other server options start a second server over the
// same data folder.
class AuthTest : public QObject {
    Q_OBJECT

private:
    // Holds the certificate and key made by the TLS test. The databases live elsewhere, in
    // mServer->dataFolder().
    QTemporaryDir mData;
    // Created in initTestCase instead of as a plain member, because its constructor can throw and
    // a throw there is reported as a test failure.
    std::unique_ptr<ReferenceServer> mServer;
    Http mHttp;
    // Set once in initTestCase and valid only while mServer runs. Tests with a second server must
    // use that server's own baseUrl().
    QString mBase;

    // Joins by plain concatenation, so path must start with a slash.
    QString url(const QString& path) const { return mBase + path; }
    // Builds a request for the seven days that end at the test clock's now. The result already
    // holds the base, so it must not go through url() again. Both dates go into one arg() call,
    // which fills %1 and %2 in a single pass; a percent sign inside a date text is therefore not
    // taken for a placeholder.
    QString valuesPath() const {
        const QDateTime now = testday::now().dateTime();
        return url(
            QStringLiteral("/api/v1/sales/values/%1/%2/0").arg(wireUtc(now.addDays(-7)), wireUtc(now)));
    }
    // Sends a request to the control endpoints with the headers that mServer supplies for them. It
    // reaches the shared server only, not a second one started by a test.
    Answer control(const QByteArray& method, const QString& path, const QByteArray& body = {}) {
        return mHttp.send(method, url(path),
                          mServer->controlHeaders() + Headers{{"Content-Type", "application/json"}}, body);
    }
    // Both values become JSON texts, so user 1 is sent as {"matr":"1","senha":"demo123"} and not
    // as a number. Cases that need a missing or wrongly typed field must write their JSON by hand.
    static QByteArray credentials(const char* matr, const char* senha) {
        return QJsonDocument(QJsonObject{{QStringLiteral("matr"), QString::fromLatin1(matr)},
                                         {QStringLiteral("senha"), QString::fromLatin1(senha)}})
            .toJson(QJsonDocument::Compact);
    }

private slots:
    // When a check fails here, Qt Test skips the test functions, so they can rely on mServer and
    // mBase being set.
    void initTestCase() {
        QVERIFY(mData.isValid());
        QVERIFY_THROWS_NO_EXCEPTION(mServer = std::make_unique<ReferenceServer>());
        mBase = mServer->baseUrl();
    }

    // Sends neither a token nor a company, so the endpoint has to answer before any sign-in.
    void status_answersTheVersionAsJson() {
        const Answer a = mHttp.post(url(QStringLiteral("/api/v2/status")));
        QCOMPARE(a.status, 200);
        QCOMPARE(a.contentType, QByteArray("application/json; charset=utf-8"));
        // A missing key gives an undefined value, for which isString() is false, so the next check
        // catches an absent version as well as a numeric one.
        const QJsonValue version = a.json().object().value(QStringLiteral("webservice"));
        QVERIFY(version.isString());
        QVERIFY(!version.toString().isEmpty());
    }

    // The column names are looked up as text by QFETCH and QTEST, so renaming one here means
    // renaming it in the test too.
    void demoAccount_signsInAndReadsItsRights_data() {
        QTest::addColumn<QString>("matr");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("acesso");
        QTest::addColumn<QString>("menus");
        QTest::addColumn<int>("nivel");
        QTest::addColumn<int>("loja");
        QTest::addColumn<int>("diasconsulta");
        QTest::newRow("admin 1") << u"1"_s << u"demo123"_s << u"DAL,DLC,DOV"_s << u"edv"_s << 3 << 1 << 365;
        QTest::newRow("manager 10") << u"10"_s << u"gerente"_s << u"DAL,DLC,DOV"_s << u"edv"_s << 1 << 1
                                    << 90;
        QTest::newRow("seller 57") << u"57"_s << u"vendedor"_s << u"DUD"_s << u"edv"_s << 1 << 2 << 7;
        // This account still signs in with 200; its lack of access shows only as empty texts in
        // the rights answer.
        QTest::newRow("no access 99") << u"99"_s << u"semacesso"_s << u""_s << u""_s << 1 << 1 << 1;
    }

    // Fetches just the credentials; the expected rights are read by QTEST straight from the column
    // it names. The token from the first request is what authorizes the second.
    void demoAccount_signsInAndReadsItsRights() {
        QFETCH(QString, matr);
        QFETCH(QString, senha);
        const Answer auth =
            mHttp.post(url(QStringLiteral("/api/v2/auth")),
                       {{"Content-Type", "application/json; charset=utf-8"}, {"WEXO-BD", "demo"}},
                       credentials(matr.toLatin1().constData(), senha.toLatin1().constData()));
        QCOMPARE(auth.status, 200);
        const QJsonObject session = auth.json().object();
        QVERIFY(session.value(QStringLiteral("token")).isString());
        const QString token = session.value(QStringLiteral("token")).toString();
        // 64 lowercase hex digits, which is room for 32 bytes.
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(token).hasMatch());

        // "expire": ISO-8601 with an offset, one hour ahead by default.
        const QString expireText = session.value(QStringLiteral("expire")).toString();
        // The text is checked before it is parsed because Qt::ISODate accepts more forms, such as
        // a "Z" suffix or no offset at all, which must fail here.
        QVERIFY2(
            QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d[+-]\\d\\d:\\d\\d$"))
                .match(expireText)
                .hasMatch(),
            qPrintable(expireText));
        const QDateTime expire = QDateTime::fromString(expireText, Qt::ISODate);
        QVERIFY(expire.isValid());
        // secsTo() compares instants, whatever the offsets. The bounds leave up to 99 seconds for
        // the time since the token was issued: 3501 passes, 3500 does not, and more than the full
        // hour fails.
        const qint64 ahead = testday::now().dateTime().toUTC().secsTo(expire);
        QVERIFY2(ahead > 3500 && ahead <= 3600, qPrintable(QString::number(ahead)));
        // Needs its own check, since the same instant written with another offset would pass the
        // one above.
        QCOMPARE(expire.offsetFromUtc(), testday::now().dateTime().offsetFromUtc());

        // No WEXO-BD header is sent, so a 200 shows that the token alone is enough for this
        // endpoint.
        const Answer rights =
            mHttp.get(url(QStringLiteral("/api/v2/senhas/") + matr),
                      {{"Content-Type", "application/json"}, {"Authorization", "Bearer " + token.toUtf8()}});
        QCOMPARE(rights.status, 200);
        QVERIFY(rights.json().isArray());
        const QJsonObject first = rights.json().array().first().toObject();
        QTEST(first.value(QStringLiteral("acesso")).toString(), "acesso");
        QTEST(first.value(QStringLiteral("menus")).toString(), "menus");
        // toString() gives an empty text for a missing key too, so the "no access 99" row would
        // pass the two comparisons above without the keys being there. isString() tells the cases
        // apart.
        for (const char* key : {"acesso", "menus"})
            QVERIFY2(first.value(QLatin1String(key)).isString(), key);
        // Whole numbers on the wire: QJsonValue keeps them as qlonglong.
        for (const char* key : {"nivel", "loja", "diasconsulta"})
            QCOMPARE(first.value(QLatin1String(key)).toVariant().typeId(), QMetaType::LongLong);
        QTEST(first.value(QStringLiteral("nivel")).toInt(), "nivel");
        QTEST(first.value(QStringLiteral("loja")).toInt(), "loja");
        QTEST(first.value(QStringLiteral("diasconsulta")).toInt(), "diasconsulta");
    }

    // Reads the database file directly while the server is up, because no HTTP answer shows what
    // is stored.
    void passwords_areStoredOnlyAsSaltedHashes() {
        const Ledger ledger(mServer->dataFolder() + QStringLiteral("/demo.db"));
        // The loop reads these columns by position: u[1] is hash, u[2] the summed lengths and u[3]
        // iteracoes. Keep the order when changing the query.
        const auto users =
            ledger.rows("SELECT matr, hash, length(sal) + length(chave), iteracoes FROM usuarios "
                        "ORDER BY matr");
        // The four demo accounts. Without this check an empty table would pass the loop below
        // untested.
        QCOMPARE(users.size(), 4);
        // Argon2id at OWASP's minimum or above: 19 MiB, two passes; a salt of its own in each.
        const QRegularExpression argon2id(QStringLiteral(
            "^\\$argon2id\\$v=19\\$m=(\\d+),t=(\\d+),p=1\\$([A-Za-z0-9+/]{22})\\$([A-Za-z0-9+/]{43})$"));
        QSet<QString> salts, keys;
        for (const auto& u : users) {
            // Groups 1 to 4 are the memory in KiB, the passes, the salt and the key. In unpadded
            // Base64, 22 characters carry 16 bytes (132 bits for 128) and 43 carry 32 bytes (258
            // bits for 256).
            const auto m = argon2id.match(u[1].toString());
            QVERIFY2(m.hasMatch(), qPrintable(u[1].toString()));
            // 19 MiB is 19 * 1024 = 19456 KiB.
            QVERIFY(m.captured(1).toInt() >= 19456);
            QVERIFY(m.captured(2).toInt() >= 2);
            salts << m.captured(3);
            keys << m.captured(4);
            // No PBKDF2 beside it.
            QCOMPARE(u[2].toLongLong(), 0LL);
            QCOMPARE(u[3].toLongLong(), 0LL);
        }
        // A set drops duplicates, so two users sharing a salt would leave 3 entries against 4
        // rows.
        QCOMPARE(salts.size(), users.size());
        QCOMPARE(keys.size(), users.size());
        // No column of any row holds a password in the clear.
        for (const char* password : {"demo123", "gerente", "vendedor", "semacesso"}) {
            // ?1 is the password as typed and ?2 its Base64 form, which is how it would look if it
            // were put unhashed into a salt or key field: "demo123" becomes "ZGVtbzEyMw". Leaving
            // out the padding lets the search match padded and unpadded text alike.
            QCOMPARE(
                ledger
                    .scalar("SELECT COUNT(*) FROM usuarios WHERE nome LIKE '%' || ?1 || '%' OR acesso = ?1 "
                            "OR instr(hash, ?1) > 0 OR instr(hash, ?2) > 0",
                            {QString::fromLatin1(password), QString::fromLatin1(QByteArray(password).toBase64(
                                                                QByteArray::OmitTrailingEquals))})
                    .toLongLong(),
                0LL);
        }
    }

    // The rows split by status: 401 when the request is well formed but the credentials do not
    // match, 400 when the company or the body cannot be used at all.
    void signIn_refused_data() {
        QTest::addColumn<QByteArray>("company");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::newRow("wrong password") << QByteArray("demo") << credentials("1", "errada") << 401;
        QTest::newRow("unknown user") << QByteArray("demo") << credentials("4242", "demo123") << 401;
        // The password is right for user 1, so this row fails if "1a" is read by its leading
        // digit.
        QTest::newRow("letters in matr") << QByteArray("demo") << credentials("1a", "demo123") << 401;
        // User 1 exists in both companies with different passwords, so the check must use the
        // accounts of the company named in the header.
        QTest::newRow("password of another company")
            << QByteArray("filial") << credentials("1", "demo123") << 401;
        QTest::newRow("empty company") << QByteArray("") << credentials("1", "demo123") << 400;
        QTest::newRow("unknown company") << QByteArray("naoexiste") << credentials("1", "demo123") << 400;
        QTest::newRow("company as a path") << QByteArray("../demo") << credentials("1", "demo123") << 400;
        // demo.db is a real file in the data folder, yet only the bare company name may select it.
        QTest::newRow("company as a file name")
            << QByteArray("demo.db") << credentials("1", "demo123") << 400;
        QTest::newRow("body not JSON") << QByteArray("demo") << QByteArray("matr=1&senha=demo123") << 400;
        QTest::newRow("no password") << QByteArray("demo") << QByteArray(R"({"matr":"1"})") << 400;
        // The number must be refused as malformed, not converted to the text "123" and tried as a
        // password.
        QTest::newRow("password not a text")
            << QByteArray("demo") << QByteArray(R"({"matr":"1","senha":123})") << 400;
    }

    void signIn_refused() {
        QFETCH(QByteArray, company);
        QFETCH(QByteArray, body);
        const Answer a = mHttp.post(url(QStringLiteral("/api/v2/auth")),
                                    {{"Content-Type", "application/json"}, {"WEXO-BD", company}}, body);
        QTEST(a.status, "status");
        // The client shows the body as the message: a pt-BR text, no token.
        QVERIFY(a.contentType.startsWith("text/plain"));
        QVERIFY(!a.body.isEmpty());
        QVERIFY(!a.body.contains("token"));
    }

    // The three reads that succeed before the revoke are repeated after it. That ties the 403
    // answers to the revoke and not to a token or path that never worked.
    void session_authRightsDataRevokeThenRefused() {
        // User 10 has level 1, which is enough here because it reads only its own rights.
        const QString token = signIn(mHttp, mBase, "demo", QStringLiteral("10"), QStringLiteral("gerente"));
        QVERIFY(!token.isEmpty());
        const Headers h = dataHeaders(token);
        QCOMPARE(mHttp.get(url(QStringLiteral("/api/v2/senhas/10")), h).status, 200);
        QCOMPARE(mHttp.get(url(QStringLiteral("/api/v1/stores")), h).status, 200);
        QCOMPARE(mHttp.get(valuesPath(), h).status, 200);

        const Answer revoked = mHttp.post(url(QStringLiteral("/api/v2/auth/revoke")), h);
        QCOMPARE(revoked.status, 200);

        for (const QString& path :
             {url(QStringLiteral("/api/v1/stores")), valuesPath(), url(QStringLiteral("/api/v2/senhas/10"))})
            QCOMPARE(mHttp.get(path, h).status, 403);
        // A revoked token cannot be brought back by a refresh.
        QCOMPARE(mHttp.post(url(QStringLiteral("/api/v2/auth/refresh")), h).status, 403);
    }

    void refresh_ofAnExpiredTokenGivesANewWorkingOne() {
        const QString token = signIn(mHttp, mBase, "demo", QStringLiteral("1"), QStringLiteral("demo123"));
        QVERIFY(!token.isEmpty());
        // Expires tokens through the control endpoint, which spares the test the default hour of
        // waiting.
        QCOMPARE(control("POST", QStringLiteral("/control/tokens/expire")).status, 200);
        // Proves that the token really has expired; otherwise the refresh below might be working
        // on a live one.
        QCOMPARE(mHttp.get(url(QStringLiteral("/api/v1/stores")), dataHeaders(token)).status, 403);

        const Answer refreshed = mHttp.post(url(QStringLiteral("/api/v2/auth/refresh")), dataHeaders(token));
        QCOMPARE(refreshed.status, 200);
        const QString fresh = refreshed.json().object().value(QStringLiteral("token")).toString();
        QVERIFY(!fresh.isEmpty());
        QVERIFY(fresh != token);
        QVERIFY(QDateTime::fromString(refreshed.json().object().value(QStringLiteral("expire")).toString(),
                                      Qt::ISODate) > testday::now().dateTime());
        QCOMPARE(mHttp.get(url(QStringLiteral("/api/v1/stores")), dataHeaders(fresh)).status, 200);
        // The new token answers for the same user and company.
        QCOMPARE(mHttp.get(url(QStringLiteral("/api/v2/senhas/1")), dataHeaders(fresh)).status, 200);
        // The refresh issues a replacement and does not revive the old token, which stays refused.
        QCOMPARE(mHttp.get(url(QStringLiteral("/api/v1/stores")), dataHeaders(token)).status, 403);
    }

    // The first token has the form of a real one, 64 hex digits, so its refusal cannot rest on the
    // format. The second request carries no token at all and must get the same 403.
    void refresh_refusesUnknownTokens() {
        QCOMPARE(
            mHttp
                .post(url(QStringLiteral("/api/v2/auth/refresh")), dataHeaders(QString(64, QLatin1Char('a'))))
                .status,
            403);
        QCOMPARE(mHttp.post(url(QStringLiteral("/api/v2/auth/refresh"))).status, 403);
    }

    // Starts a second server on the shared data folder with a lifetime of zero seconds. Sign-in
    // still hands out a token, data requests refuse it at once, and a refresh still accepts it.
    void tokenTtl_zeroIssuesTokensThatAreAlreadyExpired() {
        std::unique_ptr<ReferenceServer> shortLived;
        QVERIFY_THROWS_NO_EXCEPTION(
            shortLived = std::make_unique<ReferenceServer>(
                QStringList{QStringLiteral("--token-ttl"), QStringLiteral("0")}, mServer->dataFolder()));
        const QString token =
            signIn(mHttp, shortLived->baseUrl(), "demo", QStringLiteral("1"), QStringLiteral("demo123"));
        QVERIFY(!token.isEmpty());
        QCOMPARE(
            mHttp.get(shortLived->baseUrl() + QStringLiteral("/api/v1/stores"), dataHeaders(token)).status,
            403);
        const Answer refreshed =
            mHttp.post(shortLived->baseUrl() + QStringLiteral("/api/v2/auth/refresh"), dataHeaders(token));
        QCOMPARE(refreshed.status, 200);
        QVERIFY(refreshed.json().object().value(QStringLiteral("token")).toString() != token);
        // Stopped explicitly so that the result is checked; leaving it to the unique_ptr would
        // discard it.
        QVERIFY2(shortLived->stop(), qPrintable(shortLived->errorOutput()));
    }

    void tls_servesHttpsWithTheGivenCertificate() {
        const QString cert = mData.filePath(QStringLiteral("cert.pem"));
        const QString key = mData.filePath(QStringLiteral("key.pem"));
        QProcess openssl;
        // Makes a self-signed certificate. -nodes leaves the key without a passphrase, so nothing
        // has to prompt for one. The subjectAltName holds the loopback IP because the client
        // connects by address and matches the certificate against it.
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                       QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                       QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                       QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert, QStringLiteral("-days"),
                       QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                       QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
        // Only a missing command skips the test. Once openssl has started, a timeout or a nonzero
        // exit code is a failure.
        if (!openssl.waitForStarted(5000))
            QSKIP("no openssl command to make a certificate");
        QVERIFY(openssl.waitForFinished(30000));
        QCOMPARE(openssl.exitCode(), 0);

        std::unique_ptr<ReferenceServer> https;
        QVERIFY_THROWS_NO_EXCEPTION(
            https = std::make_unique<ReferenceServer>(
                QStringList{QStringLiteral("--tls-cert"), cert, QStringLiteral("--tls-key"), key},
                mServer->dataFolder()));
        QVERIFY(https->baseUrl().startsWith(QStringLiteral("https://127.0.0.1:")));
        // An untrusted certificate is an error, never ignored.
        Http untrusting;
        QCOMPARE(untrusting.post(https->baseUrl() + QStringLiteral("/api/v2/status")).error,
                 QNetworkReply::SslHandshakeFailedError);
        QFile pem(cert);
        QVERIFY(pem.open(QIODevice::ReadOnly));
        // A client of its own, so the shared mHttp never gets a trust list. The certificate is
        // self-signed and thus its own issuer, so trusting it alone completes the chain.
        Http http;
        http.trust(QSslCertificate::fromData(pem.readAll()));
        QCOMPARE(http.post(https->baseUrl() + QStringLiteral("/api/v2/status")).status, 200);
        const QString token =
            signIn(http, https->baseUrl(), "demo", QStringLiteral("1"), QStringLiteral("demo123"));
        QCOMPARE(http.get(https->baseUrl() + QStringLiteral("/api/v1/stores"), dataHeaders(token)).status,
                 200);
        QVERIFY2(https->stop(), qPrintable(https->errorOutput()));
    }

    // An empty value stands for sending no Authorization header. "Bearer " is not empty, so that
    // row does send the header, with nothing after the scheme.
    void dataRequest_withoutAValidTokenIsForbidden_data() {
        QTest::addColumn<QByteArray>("authorization");
        QTest::newRow("none") << QByteArray();
        QTest::newRow("unknown bearer") << QByteArray("Bearer ") + QByteArray(64, 'f');
        QTest::newRow("empty bearer") << QByteArray("Bearer ");
        QTest::newRow("other scheme") << QByteArray("Basic MTpkZW1vMTIz");
    }

    void dataRequest_withoutAValidTokenIsForbidden() {
        QFETCH(QByteArray, authorization);
        // The company is valid, which leaves the authorization as the only reason for a 403.
        Headers h{{"Content-Type", "application/json"}, {"WEXO-BD", "demo"}};
        if (!authorization.isEmpty())
            h.append({"Authorization", authorization});
        for (const QString& path :
             {url(QStringLiteral("/api/v1/stores")), valuesPath(), url(QStringLiteral("/api/v2/senhas/1"))})
            QCOMPARE(mHttp.get(path, h).status, 403);
    }

    // Separates two refusals: a company that exists but is not the session's gives 403, while a
    // name that is empty, unknown or a path gives 400 even with a valid token.
    void dataRequest_companyHeaderMustMatchTheSession() {
        const QString demo = signIn(mHttp, mBase, "demo", QStringLiteral("1"), QStringLiteral("demo123"));
        const QString filial =
            signIn(mHttp, mBase, "filial", QStringLiteral("1"), QStringLiteral("filial123"));
        QVERIFY(!demo.isEmpty() && !filial.isEmpty());
        // Shows that the filial token works with its own company, so the 403 on the next line
        // comes from the header alone.
        QCOMPARE(mHttp.get(url(QStringLiteral("/api/v1/stores")), dataHeaders(filial, "filial")).status, 200);
        QCOMPARE(mHttp.get(url(QStringLiteral("/api/v1/stores")), dataHeaders(filial, "demo")).status, 403);
        for (const QByteArray& company : {QByteArray(""), QByteArray("naoexiste"), QByteArray("../filial")}) {
            const Answer a = mHttp.get(url(QStringLiteral("/api/v1/stores")), dataHeaders(demo, company));
            QCOMPARE(a.status, 400);
            QVERIFY(!a.body.isEmpty());
        }
    }

    // By the demo accounts, user 57 has level 1 and user 1 has level 3.
    void rights_ofAnotherUserNeedLevelThree() {
        const QString seller = signIn(mHttp, mBase, "demo", QStringLiteral("57"), QStringLiteral("vendedor"));
        const QString admin = signIn(mHttp, mBase, "demo", QStringLiteral("1"), QStringLiteral("demo123"));
        QCOMPARE(mHttp.get(url(QStringLiteral("/api/v2/senhas/1")), dataHeaders(seller)).status, 403);
        const Answer other = mHttp.get(url(QStringLiteral("/api/v2/senhas/57")), dataHeaders(admin));
        QCOMPARE(other.status, 200);
        QCOMPARE(other.json().array().first().toObject().value(QStringLiteral("acesso")).toString(),
                 QStringLiteral("DUD"));
        // Asked with the admin token, so the level cannot be the cause of refusal: a matr that is
        // not a number gives 400, a well-formed one without a user gives 404.
        QCOMPARE(mHttp.get(url(QStringLiteral("/api/v2/senhas/abc")), dataHeaders(admin)).status, 400);
        QCOMPARE(mHttp.get(url(QStringLiteral("/api/v2/senhas/4242")), dataHeaders(admin)).status, 404);
    }

    // The requests are raw bytes, so no client library can tidy up or reject them before they
    // reach the server.
    void malformedRequests_areRefusedNotServed_data() {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("statusLine");
        QTest::newRow("not HTTP") << QByteArray("GARBAGE\r\n\r\n") << QByteArray("HTTP/1.1 400");
        // Decoded, the path would read /api/v1/sales/../stores and resolve to the real
        // /api/v1/stores. It must be refused instead of resolved.
        QTest::newRow("encoded slash")
            << QByteArray("GET /api/v1/sales%2F..%2Fstores HTTP/1.1\r\nHost: x\r\n\r\n")
            << QByteArray("HTTP/1.1 400");
        QTest::newRow("file path") << QByteArray("GET /../../etc/passwd HTTP/1.1\r\nHost: x\r\n\r\n")
                                   << QByteArray("HTTP/1.1 404");
        // The file exists in the server's data folder, so a 404 shows that request paths are not
        // mapped to files there.
        QTest::newRow("database file")
            << QByteArray("GET /demo.db HTTP/1.1\r\nHost: x\r\n\r\n") << QByteArray("HTTP/1.1 404");
        QTest::newRow("unknown endpoint")
            << QByteArray("GET /api/v1/nada HTTP/1.1\r\nHost: x\r\n\r\n") << QByteArray("HTTP/1.1 404");
        // The path is known but not for GET, hence 405 and not 404.
        QTest::newRow("wrong method")
            << QByteArray("GET /api/v2/auth HTTP/1.1\r\nHost: x\r\n\r\n") << QByteArray("HTTP/1.1 405");
        // Announces 99999999 bytes and sends none, so the 413 has to come from the Content-Length
        // header, without waiting for the body.
        QTest::newRow("body too large")
            << QByteArray("POST /api/v2/auth HTTP/1.1\r\nHost: x\r\nContent-Length: 99999999\r\n\r\n")
            << QByteArray("HTTP/1.1 413");
    }

    void malformedRequests_areRefusedNotServed() {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, statusLine);
        const RawAnswer a = rawExchange(mBase, request);
        // Compares only up to the status code, leaving the reason phrase free. On failure the
        // whole head is printed.
        QVERIFY2(a.head.startsWith(statusLine), a.head.constData());
        // Looks for the contents themselves, in case an error answer still leaks them: "root:" is
        // typical of a passwd file, and "SQLite format" opens every SQLite 3 database.
        QVERIFY(!a.body.contains("root:"));
        QVERIFY(!a.body.contains("SQLite format"));
    }

    // Part of the verdict, not just tidying up: a server that answered everything correctly but
    // ended badly fails the run here, with its error output as the message.
    void cleanupTestCase() { QVERIFY2(mServer->stop(), qPrintable(mServer->errorOutput())); }
};

// Guiless gives a QCoreApplication, so the test runs without a display. The .moc include below is
// needed because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(AuthTest)
#include "tst_server_auth.moc"
