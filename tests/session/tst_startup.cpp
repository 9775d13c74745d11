#include "session/app_identity.h"
#include "session/funcoes.h"
#include "session/initializers.h"
#include "session/platform/host_name.h"
#include "session/preference_store.h"
#include "session/preference_utils.h"
#include "session/preferences.h"

#include <QCoro/QCoroTask>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class TestStartup : public QObject {
    Q_OBJECT
    QTemporaryDir mHome;

private Q_SLOTS:
    void initTestCase() { qputenv("XDG_CONFIG_HOME", mHome.path().toUtf8()); }

    void deviceKey_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        QTest::newRow("short name") << u"PC01"_qs << u"uemwmq=="_qs;
        QTest::newRow("qualified name") << u"pc01.wexo.com.br"_qs << u"cgmwms53zxhvlmnvbs5icg=="_qs;
        // UTF-8 bytes, not Latin-1 (which would give rxn0yefjby0wms5sb2phlmxvy2fs).
        QTest::newRow("non-ASCII letters")
            << u"Estação-01.loja.local"_qs << u"rxn0yconw6nvltaxlmxvameubg9jyww="_qs;
    }
    void deviceKey() {
        QFETCH(QString, name);
        QFETCH(QString, key);
        QCOMPARE(Funcoes::deviceKeyFor(name), key);
    }

    void thisMachinesKeyIsStable() {
        const QString key = QCoro::waitFor(Funcoes::getId());
        QVERIFY(!fullyQualifiedHostName().isEmpty());
        QCOMPARE(key, Funcoes::deviceKeyFor(fullyQualifiedHostName()));
        QCOMPARE(QCoro::waitFor(Funcoes::getId()), key);
        QVERIFY(QRegularExpression(u"^[a-z0-9+/=]+$"_qs).match(key).hasMatch());
    }

    void startUpRunsItsStepsInOrder() {
        PreferenceUtils::close();
        bool overlayConfigured = false;
        const auto configLoading = [&] {
            // The overlay is set last in the common routine: the store and the device key are ready.
            QVERIFY(PreferenceUtils::store());
            QVERIFY(!AppIdentity::deviceKey().isEmpty());
            overlayConfigured = true;
        };
        QCoro::waitFor(startUp(configLoading));
        QVERIFY(overlayConfigured);
        QCOMPARE(AppIdentity::appVersion(), u"241017A"_qs);
        QCOMPARE(AppIdentity::appName(), u"WEXODashboard"_qs);
        QCOMPARE(AppIdentity::deviceKey(), QCoro::waitFor(Funcoes::getId()));
        QCOMPARE(PreferenceUtils::store()->filePath(),
                 mHome.filePath(u"WEXO/WEXODashboard/preferences.json"_qs));
        QCOMPARE(Preferences::get<int>(DashKeys::TEMPO_ATUALIZAR), 1);
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
