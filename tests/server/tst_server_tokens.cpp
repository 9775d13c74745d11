// The life of a token: a refresh retires the token it renews, a revoke ends the whole chain of
// refreshes, and an expired token is renewable only within its window.
#include "reference_server.h"

#include <QJsonObject>
#include <QtTest>

using namespace test;
using namespace Qt::Literals::StringLiterals;

class TokensTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ReferenceServer> mServer;
    Http mHttp;

    QString url(const char* path) const { return mServer->baseUrl() + QLatin1String(path); }
    int data(const QString& token) { return mHttp.get(url("/api/v1/stores"), dataHeaders(token)).status; }
    // The new token, or the status as text when refused.
    QString refresh(const QString& token) {
        const Answer a = mHttp.post(url("/api/v2/auth/refresh"), dataHeaders(token));
        return a.status == 200 ? a.json().object().value(u"token"_s).toString() : QString::number(a.status);
    }
    int revoke(const QString& token) {
        return mHttp.post(url("/api/v2/auth/revoke"), dataHeaders(token)).status;
    }
    QString signIn() { return test::signIn(mHttp, mServer->baseUrl(), "demo", u"1"_s, u"demo123"_s); }

private slots:
    void initTestCase() { QVERIFY_THROWS_NO_EXCEPTION(mServer = std::make_unique<ReferenceServer>()); }

    void aTokenIsRenewedOnce() {
        const QString first = signIn();
        const QString second = refresh(first);
        QCOMPARE(second.size(), 64);
        // The old token is done with: no data, no second refresh (a copy that leaked cannot fork the
        // session).
        QCOMPARE(data(first), 403);
        QCOMPARE(refresh(first), u"403"_s);
        // The chain goes on from the new one.
        QCOMPARE(data(second), 200);
        const QString third = refresh(second);
        QCOMPARE(third.size(), 64);
        QCOMPARE(data(third), 200);
    }

    // Whichever token of a chain is revoked, it and those renewed from it stop working; another
    // sign-in of the same user is not touched.
    void aRevokeEndsTheChainFromThatToken_data() {
        QTest::addColumn<int>("revoked"); // index in the chain: 0 signed in, 1 and 2 refreshed
        QTest::newRow("the first, already renewed") << 0;
        QTest::newRow("the middle one") << 1;
        QTest::newRow("the live one") << 2;
    }
    void aRevokeEndsTheChainFromThatToken() {
        QFETCH(int, revoked);
        const QString other = signIn();
        QStringList chain{signIn()};
        chain << refresh(chain.last());
        chain << refresh(chain.last());
        QCOMPARE(revoke(chain.at(revoked)), 200);
        for (const QString& token : chain) {
            QCOMPARE(data(token), 403);
            QCOMPARE(refresh(token), u"403"_s);
        }
        QCOMPARE(data(other), 200);
    }

    // Expired tokens stay renewable for the refresh window, checked when the token is presented.
    void anExpiredTokenIsRenewableWithinItsWindowOnly() {
        ReferenceServer shortLived({u"--token-ttl"_s, u"0"_s, u"--refresh-window"_s, u"2"_s},
                                   mServer->dataFolder());
        auto post = [&](const QString& token) {
            return mHttp.post(shortLived.baseUrl() + u"/api/v2/auth/refresh"_s, dataHeaders(token)).status;
        };
        const QString early = test::signIn(mHttp, shortLived.baseUrl(), "demo", u"1"_s, u"demo123"_s);
        const QString late = test::signIn(mHttp, shortLived.baseUrl(), "demo", u"1"_s, u"demo123"_s);
        QCOMPARE(post(early), 200);
        // Expired at issue, the window of two seconds runs out; far fewer than the 1,024 issued
        // tokens after which the store would forget it anyway.
        QTest::qWait(3500);
        QCOMPARE(post(late), 403);
        QVERIFY2(shortLived.stop(), qPrintable(shortLived.errorOutput()));
    }

    // The whole life survives a restart: retired and revoked stay so.
    void retiredAndRevokedTokensStaySoAfterARestart() {
        ReferenceServer own({}, mServer->dataFolder());
        auto status = [&](const char* method, const char* path, const QString& token) {
            return mHttp.send(method, own.baseUrl() + QLatin1String(path), dataHeaders(token)).status;
        };
        const QString first = test::signIn(mHttp, own.baseUrl(), "demo", u"1"_s, u"demo123"_s);
        const Answer renewed = mHttp.post(own.baseUrl() + u"/api/v2/auth/refresh"_s, dataHeaders(first));
        const QString second = renewed.json().object().value(u"token"_s).toString();
        const QString ended = test::signIn(mHttp, own.baseUrl(), "demo", u"1"_s, u"demo123"_s);
        QCOMPARE(status("POST", "/api/v2/auth/revoke", ended), 200);

        QVERIFY2(own.stop(), qPrintable(own.errorOutput()));
        own.startAgain();
        QCOMPARE(status("POST", "/api/v2/auth/refresh", first), 403);
        QCOMPARE(status("GET", "/api/v1/stores", ended), 403);
        QCOMPARE(status("GET", "/api/v1/stores", second), 200);
        // Revoking through the retired token still reaches the one renewed from it.
        QCOMPARE(status("POST", "/api/v2/auth/revoke", first), 200);
        QCOMPARE(status("GET", "/api/v1/stores", second), 403);
    }
};

QTEST_GUILESS_MAIN(TokensTest)
#include "tst_server_tokens.moc"
