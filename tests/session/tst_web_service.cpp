#include "session/auth_controller.h"
#include "session/connection_data.h"
#include "session/preference_store.h"
#include "session/preference_utils.h"
#include "session/web_service.h"

#include <QTemporaryDir>
#include <QTest>

class TestWebService : public QObject {
    Q_OBJECT
    QTemporaryDir mDir;

private Q_SLOTS:
    void initTestCase() {
        PreferenceUtils::initAt(mDir.filePath(u"preferences.json"_qs));
        AuthController::setSecretsInMemory(true);
    }
    void cleanupTestCase() {
        AuthController::destroyInstance();
        PreferenceUtils::close();
    }

    void urls_data() {
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("port");
        QTest::addColumn<bool>("ssl");
        QTest::addColumn<QString>("dataBase");
        QTest::addColumn<QString>("authBase");
        QTest::newRow("with port") << u"192.168.0.10"_qs << u"8090"_qs << false
                                   << u"http://192.168.0.10:8090/api/v1/"_qs
                                   << u"http://192.168.0.10:8090/api/v2"_qs;
        QTest::newRow("no port, no colon")
            << u"servidor.loja"_qs << QString() << false << u"http://servidor.loja/api/v1/"_qs
            << u"http://servidor.loja/api/v2"_qs;
        QTest::newRow("ssl keeps port 443")
            << u"wexo.com.br"_qs << u"443"_qs << true << u"https://wexo.com.br:443/api/v1/"_qs
            << u"https://wexo.com.br:443/api/v2"_qs;
        QTest::newRow("ssl, no port")
            << u"wexo.com.br"_qs << QString() << true << u"https://wexo.com.br/api/v1/"_qs
            << u"https://wexo.com.br/api/v2"_qs;
    }
    void urls() {
        QFETCH(QString, ip);
        QFETCH(QString, port);
        QFETCH(bool, ssl);
        QFETCH(QString, dataBase);
        QFETCH(QString, authBase);
        // Not awaited: the next URL must already use the new settings.
        PreferenceUtils::setString(Settings::ip, ip);
        PreferenceUtils::setString(Settings::port, port);
        PreferenceUtils::setBool(Settings::useSsl, ssl);
        QCOMPARE(ConnectionData::baseUrl(ConnectionData::Api::data), dataBase);
        QCOMPARE(ConnectionData::baseUrl(ConnectionData::Api::auth), authBase);
        QCOMPARE(WebService::getUrl(u"stores"_qs), dataBase + u"stores"_qs);
        QCOMPARE(AuthController::baseUrl(), authBase);
    }

    void datePathsTravelWithPercentTwenty() {
        PreferenceUtils::setString(Settings::ip, u"127.0.0.1"_qs);
        PreferenceUtils::setString(Settings::port, u"8090"_qs);
        PreferenceUtils::setBool(Settings::useSsl, false);
        const QUrl uri =
            WebService::getUri(u"sales/by_store/2024-10-01 03:00:00.000Z/2024-10-17 17:23:45.123456Z/0"_qs);
        QCOMPARE(uri.toEncoded(),
                 QByteArray("http://127.0.0.1:8090/api/v1/sales/by_store/2024-10-01%2003:00:00.000Z/"
                            "2024-10-17%2017:23:45.123456Z/0"));
    }

    void anInvalidUrlIsRefused() {
        PreferenceUtils::setString(Settings::ip, u"servidor da loja"_qs);
        QVERIFY_THROWS_EXCEPTION(WexoError, WebService::getUri(u"stores"_qs));
    }

    void headers() {
        PreferenceUtils::setString(Settings::empresa, QString());
        HttpHeaders expected{{u"Content-Type"_qs, u"application/json"_qs},
                             {u"WEXO-BD"_qs, QString()},
                             {u"Authorization"_qs, u"Bearer "_qs}};
        QCOMPARE(WebService::getHeaders(), expected);

        PreferenceUtils::setString(Settings::empresa, u"demo"_qs);
        WebService::customHeaders() = {{u"X-Extra"_qs, u"1"_qs}, {u"content-type"_qs, u"text/plain"_qs}};
        expected = {{u"Content-Type"_qs, u"text/plain"_qs},
                    {u"WEXO-BD"_qs, u"demo"_qs},
                    {u"Authorization"_qs, u"Bearer "_qs},
                    {u"X-Extra"_qs, u"1"_qs}};
        QCOMPARE(WebService::getHeaders(), expected);
        WebService::customHeaders().clear();
    }
};

QTEST_GUILESS_MAIN(TestWebService)
#include "tst_web_service.moc"
