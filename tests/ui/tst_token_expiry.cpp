// A session whose token lasts two seconds, used through the shipped window: whatever the manager does
// after the token has expired, the data loads, the session stays, the token is refreshed exactly once,
// and nothing warns; with or without "Continuar logado".
#include "common/clock.h"
#include "dashboard/passing_messages.h"
#include "sales_page.h"
#include "session/auth_controller.h"
#include "session/http_client.h"
#include "session/preferences.h"
#include "test_day.h"
#include "warning_catcher.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <memory>

using namespace std::chrono_literals;

namespace {
const QString kRefresh = u"/api/v2/auth/refresh"_qs;
} // namespace

class TestTokenExpiry : public QObject {
    Q_OBJECT
    std::unique_ptr<ReferenceServer> mServer;
    std::unique_ptr<UiHarness> mUi;
    std::unique_ptr<SalesPage> mPage;

    QQuickWindow* window() { return mUi->window(); }

private Q_SLOTS:
    void initTestCase() {
        mServer = std::make_unique<ReferenceServer>(QStringList{u"--token-ttl"_qs, u"2"_qs});
    }
    void init() {
        mUi = std::make_unique<UiHarness>(*mServer);
        mPage = std::make_unique<SalesPage>(*mUi, *mServer);
        QVERIFY(mUi->showLogin());
        window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window()));
    }
    void cleanup() {
        if (mPage->sales())
            QTRY_VERIFY_WITH_TIMEOUT(mPage->sales()->fetchesRunning() == 0, 20000);
        mPage.reset();
        mUi.reset();
        HttpClient::abortAll();
        testday::useClock();
        test::await(Preferences::set(DashKeys::TEMPO_REAL, false));
    }
    void cleanupTestCase() { QVERIFY(mServer->stop()); }

    void anExpiredTokenIsRefreshedOnceAndTheDataLoads_data() {
        QTest::addColumn<bool>("keep");
        QTest::addColumn<QString>("action");
        for (bool keep : {true, false})
            for (const char* action :
                 {"Recarregar", "F5", "real-time tick", "store change", "period change", "products variant"})
                QTest::addRow("%s, %s", keep ? "kept" : "not kept", action)
                    << keep << QString::fromLatin1(action);
    }
    void anExpiredTokenIsRefreshedOnceAndTheDataLoads() {
        QFETCH(bool, keep);
        QFETCH(QString, action);
        const bool ticking = action == u"real-time tick";
        PreferenceUtils::setBool(Settings::salvarSessao, keep);
        test::await(Preferences::set(DashKeys::TEMPO_REAL, ticking));
        // A tick every three seconds: each finds the two-second token of the one before expired.
        if (ticking)
            Clock::setMinute(3000ms);
        QVERIFY(mPage->open());
        // Ticks reload all the time: for them, everything there is enough; the charts need not rest.
        QTRY_VERIFY_WITH_TIMEOUT(ticking ? mPage->everythingShown() : mPage->settled(), 20000);
        SalesController* sales = mPage->sales();
        QSignalSpy ticks(sales, &SalesController::lastUpdateChanged);
        QStringList told;
        PassingMessages* messages = sales->dashboardsController()->messages();
        const QObject scope;
        connect(messages, &PassingMessages::currentChanged, &scope, [&] { told.append(messages->text()); });

        if (ticking) {
            QVERIFY(ticks.wait(10000));
        } else {
            const std::optional<MicroDateTime> expire = AuthController::instance().expire();
            QVERIFY(expire);
            QTRY_VERIFY_WITH_TIMEOUT(Clock::now().dateTime() > expire->dateTime().addMSecs(300), 5000);
        }
        mServer->resetCounters();
        told.clear();
        const WarningCatcher warnings;

        const int concludedBefore = told.filter(u" carregados!"_qs).size();
        QElapsedTimer took;
        took.start();
        // A tick's load starts when the timer fires, not now.
        connect(sales, &SalesController::updatingChanged, &scope, [&] {
            if (sales->updating())
                took.restart();
        });
        if (action == u"Recarregar") {
            QVERIFY(QMetaObject::invokeMethod(mUi->find("refreshButton"), "clicked"));
        } else if (action == u"F5") {
            QTest::keyClick(window(), Qt::Key_F5);
        } else if (action == u"store change") {
            sales->changeStoreNow(2);
        } else if (action == u"period change") {
            const auto* dashboards = sales->dashboardsController();
            sales->changeDatesNow(dashboards->beginDateTime().addDays(-1), dashboards->endDateTime());
        } else if (action == u"products variant") {
            sales->alternarGraficoProdutosNow(1);
        }

        if (ticking)
            QVERIFY(ticks.wait(15000));
        else if (action == u"products variant")
            QTRY_VERIFY_WITH_TIMEOUT(sales->graficoProdutosPosition() == 1 && !sales->loadingProducts(),
                                     20000);
        else
            QTRY_VERIFY_WITH_TIMEOUT(told.filter(u" carregados!"_qs).size() > concludedBefore, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(sales->fetchesRunning() == 0, 20000);
        // The server's tokens last between one and two seconds (it rounds down to the second): a
        // load slower than that on a busy machine meets a second expiry, which is refreshed once too.
        const qint64 expiries = 1 + took.elapsed() / 1000;

        QVERIFY2(told.filter(u"Exception"_qs).isEmpty(), qPrintable(told.join(u" | "_qs)));
        QVERIFY(mPage->everythingShown());
        QVERIFY(sales->failures().isEmpty());
        QVERIFY(mPage->dashboard());
        QVERIFY(!mUi->find("login"));
        const qint64 refreshes = mServer->requestsTo(kRefresh);
        QVERIFY2(refreshes >= 1 && refreshes <= expiries,
                 qPrintable(u"%1 refreshes in %2 ms"_qs.arg(refreshes).arg(took.elapsed())));
        QCOMPARE(mServer->requestsTo(u"/api/v2/auth/revoke"_qs), 0);
        QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(u'\n')));
    }
};

QTEST_MAIN(TestTokenExpiry)
#include "tst_token_expiry.moc"
