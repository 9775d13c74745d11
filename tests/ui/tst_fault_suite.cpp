// The loaded sales page against a misbehaving server: every fault the reference server can inject on
// one endpoint leaves that card's data as it was and says why, the other cards reload, and nothing
// hangs; a refused session ends cleanly, with requests in flight or a refresh pending.
#include "common/clock.h"
#include "dashboard/dashboards_controller.h"
#include "dashboard/passing_messages.h"
#include "sales_page.h"
#include "session/auth_controller.h"
#include "session/http_client.h"
#include "session/preferences.h"
#include "test_day.h"
#include "warning_catcher.h"

#include <QJsonObject>
#include <QPointer>
#include <memory>

using namespace std::chrono_literals;

namespace {
const QString kRefresh = u"/api/v2/auth/refresh"_qs;
const QString kRevoke = u"/api/v2/auth/revoke"_qs;

qint64 total(const QMap<QString, qint64>& counts) {
    qint64 sum = 0;
    for (qint64 n : counts)
        sum += n;
    return sum;
}
} // namespace

class TestFaultSuite : public QObject {
    Q_OBJECT
    std::unique_ptr<ReferenceServer> mServer;
    std::unique_ptr<UiHarness> mUi;
    std::unique_ptr<SalesPage> mPage;

    void signIn() { QVERIFY(mPage->signIn()); }
    void refresh() { QVERIFY(QMetaObject::invokeMethod(mUi->find("refreshButton"), "clicked")); }
    void waitSignedOut() { QTRY_VERIFY_WITH_TIMEOUT(mUi->find("login") && !mPage->dashboard(), 15000); }

private Q_SLOTS:
    void initTestCase() { mServer = std::make_unique<ReferenceServer>(); }
    void init() {
        mUi = std::make_unique<UiHarness>(*mServer);
        mPage = std::make_unique<SalesPage>(*mUi, *mServer);
        QVERIFY(mUi->showLogin());
    }
    void cleanup() {
        testday::useClock();
        requestLimits() = {};
        mServer->clearFaults();
        if (mPage->sales())
            QTRY_VERIFY_WITH_TIMEOUT(mPage->loaded(), 20000);
        mPage.reset();
        mUi.reset();
        // A sign-out's revoke goes on its own; it must not be left open when the program ends.
        HttpClient::abortAll();
    }
    void cleanupTestCase() { QVERIFY(mServer->stop()); }

    void aBadAnswerLeavesItsCardAsItWas_data() {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonObject>("fault");
        QTest::addColumn<QString>("reason");
        QTest::newRow("status 500") << u"by_seller"_qs << u"sales_by_seller"_qs
                                    << QJsonObject{{u"status"_qs, 500}} << u"Internal Server Error"_qs;
        QTest::newRow("not JSON") << u"by_payment_method"_qs << u"sales_by_payment_method"_qs
                                  << QJsonObject{{u"not_json"_qs, true}} << u"não é JSON"_qs;
        QTest::newRow("wrong types") << u"monthly_variation"_qs << u"monthly_variation"_qs
                                     << QJsonObject{{u"wrong_types"_qs, true}} << u"\"mes\""_qs;
        QTest::newRow("month 13") << u"average_ticket"_qs << u"average_ticket"_qs
                                  << QJsonObject{{u"bad_month"_qs, true}} << u"Mês fora do intervalo"_qs;
        QTest::newRow("dropped connection")
            << u"by_product"_qs << u"sales_by_product"_qs << QJsonObject{{u"drop"_qs, true}} << QString();
        QTest::newRow("trickled body, still whole")
            << u"by_store"_qs << u"sales_by_store"_qs
            << QJsonObject{{u"trickle_ms"_qs, 2}, {u"trickle_bytes"_qs, 64}} << QString();
    }
    void aBadAnswerLeavesItsCardAsItWas() {
        QFETCH(QString, endpoint);
        QFETCH(QString, key);
        QFETCH(QJsonObject, fault);
        QFETCH(QString, reason);
        const QByteArray card = key.toLatin1();
        const bool fails = !fault.contains(u"trickle_ms"_qs);
        signIn();
        const QList<LegendModel::Line> legend = mPage->feed(card)->legend()->lines();
        const QString summary = mPage->feed(card)->summary();

        QStringList told;
        PassingMessages* messages = mPage->sales()->dashboardsController()->messages();
        connect(messages, &PassingMessages::currentChanged, this, [&] { told.append(messages->text()); });
        fault.insert(u"path"_qs, u"/api/v1/sales/"_qs + endpoint + u'*');
        mServer->addFault(fault);
        const auto before = mServer->salesRequests();
        refresh();
        QTRY_VERIFY_WITH_TIMEOUT(told.filter(u" carregados!"_qs).size() == 1, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(mPage->settled(), 20000);

        // Every endpoint was asked again, the faulty one included.
        QCOMPARE(mPage->sent(before).size(), 7);
        QVERIFY(mPage->filled(card));
        QCOMPARE(mPage->feed(card)->summary(), summary);
        if (fails) {
            QCOMPARE(mPage->feed(card)->legend()->lines(), legend);
            QTRY_VERIFY2(told.filter(u"Exception: "_qs).size() == 1, qPrintable(told.join(u" | "_qs)));
            QVERIFY2(told.filter(u"Exception: "_qs).constFirst().contains(reason),
                     qPrintable(told.join(u" | "_qs)));
        } else {
            QVERIFY2(told.filter(u"Exception: "_qs).isEmpty(), qPrintable(told.join(u" | "_qs)));
        }
        // Still usable: the next refresh, the fault gone, goes through.
        mServer->clearFaults();
        refresh();
        QTRY_VERIFY_WITH_TIMEOUT(told.filter(u" carregados!"_qs).size() == 2, 30000);
    }

    // A server that never answers one endpoint: its card keeps spinning over its data, the rest of the
    // page is loaded and usable, and signing out with that request still open ends cleanly.
    void noAnswerThenSignOutWithRequestsInFlight() {
        signIn();
        mServer->addFault({{u"path"_qs, u"/api/v1/sales/by_seller*"_qs}, {u"latency_ms"_qs, 60000}});
        refresh();
        QTRY_VERIFY(mPage->sales()->loadingSalesBySeller());
        QTRY_VERIFY_WITH_TIMEOUT(!mPage->sales()->loadingSalesByStore() && !mPage->sales()->loadingProducts(),
                                 20000);
        QVERIFY(mPage->filled("sales_by_seller"));
        QVERIFY(itemsNamed(mPage->card("sales_by_seller"), u"cardBusy"_qs).size() == 1);
        QPointer<SalesController> sales = mPage->sales();
        mServer->resetCounters();
        const WarningCatcher warnings;
        QVERIFY(QMetaObject::invokeMethod(mUi->find("logoutButton"), "clicked"));
        waitSignedOut();
        QTRY_VERIFY(!sales);
        QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(u'\n')));
        // One revoke, and nothing after it.
        QTRY_COMPARE(mServer->requestsTo(kRevoke), 1);
        QTest::qWait(300);
        QCOMPARE(mServer->requestsTo(kRevoke), 1);
        QCOMPARE(mServer->requestsTo(kRefresh), 0);
        QCOMPARE(total(mServer->salesRequests()), 0);

        // All seven in flight at once.
        mServer->clearFaults();
        signIn();
        mServer->addFault({{u"path"_qs, u"/api/v1/sales/*"_qs}, {u"latency_ms"_qs, 60000}});
        refresh();
        QTRY_VERIFY(mPage->sales()->loadingProducts() && mPage->sales()->loadingSalesByPaymentMethod());
        sales = mPage->sales();
        QVERIFY(QMetaObject::invokeMethod(mUi->find("logoutButton"), "clicked"));
        waitSignedOut();
        QTRY_VERIFY(!sales);
    }

    // The page goes with its refresh timer armed: nothing fires afterwards.
    void thePageDiscardedWithTheTimerArmed() {
        signIn();
        test::await(mPage->sales()->dashboardsController()->alternarUsarConsultaEmTempoReal(true));
        mPage->sales()->updateNow(mPage->sales()->context());
        QTRY_VERIFY_WITH_TIMEOUT(mPage->loaded() && mPage->sales()->timerPending(), 20000);
        QPointer<SalesController> sales = mPage->sales();
        test::await(AuthController::instance().logOut());
        waitSignedOut();
        QTRY_VERIFY(!sales);
        const auto before = mServer->salesRequests();
        QTest::qWait(300);
        QCOMPARE(mPage->sent(before).size(), 0);
    }

    // A request refused even after a fresh token ends the session; the login comes back and nothing is
    // left behind, even when the other requests' refusals are still waiting to be read.
    void aRefusedDataRequestEndsTheSession_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("one endpoint") << u"/api/v1/sales/by_store*"_qs;
        QTest::newRow("every endpoint") << u"/api/v1/sales/*"_qs;
    }
    void aRefusedDataRequestEndsTheSession() {
        QFETCH(QString, path);
        signIn();
        QPointer<SalesController> sales = mPage->sales();
        mServer->addFault({{u"path"_qs, path}, {u"status"_qs, 403}});
        mServer->resetCounters();
        const WarningCatcher warnings;
        refresh();
        waitSignedOut();
        QTRY_VERIFY(!sales);
        QVERIFY(AuthController::instance().token().isEmpty());
        QCOMPARE(mServer->requestsTo(kRefresh), 1);
        QTRY_COMPARE(mServer->requestsTo(kRevoke), 1);
        QTest::qWait(300);
        QCOMPARE(mServer->requestsTo(kRevoke), 1);
        if (path.contains(u"by_store"_qs))
            QCOMPARE(mServer->requestsToRoute(u"/api/v1/sales/by_store"_qs), 2);
        // Replies that already had their refusal are left to be read, not cancelled with a second
        // error. (A refusal still on its way when the session ends may draw Qt's warning: nothing
        // here can tell it apart from a request still unanswered.)
        if (path.contains(u"by_store"_qs)) {
            const QStringList unexpected = warnings.warnings().filter(u"QNetworkReply"_qs);
            QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(u'\n')));
        }
    }

    // The server let the token lapse before the program's clock did: the seven refused requests share
    // one refresh, are each asked once more, and the page loads; the session stays.
    void aTokenLapsedOnTheServerIsRefreshedOnceAndRetried() {
        signIn();
        mServer->expireAllTokens();
        mServer->resetCounters();
        const auto before = mServer->salesRequests();
        refresh();
        QTRY_VERIFY_WITH_TIMEOUT(mPage->sales()->fetchesRunning() == 0, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(mPage->settled(), 20000);
        QCOMPARE(mServer->requestsTo(kRefresh), 1);
        QCOMPARE(mServer->requestsTo(kRevoke), 0);
        const auto sent = mPage->sent(before);
        QCOMPARE(sent.size(), 7);
        for (auto it = sent.begin(); it != sent.end(); ++it)
            QVERIFY2(it.value() == 2, qPrintable(it.key()));
        QVERIFY(mPage->dashboard());
    }

    // A refresh the server refuses ends the session: one refresh, one revoke, no retries, nothing after.
    void aRefusedRefreshEndsTheSessionOnce() {
        signIn();
        QPointer<SalesController> sales = mPage->sales();
        mServer->expireAllTokens();
        mServer->addFault({{u"path"_qs, kRefresh}, {u"status"_qs, 403}, {u"body"_qs, u"Token inválido"_qs}});
        mServer->resetCounters();
        const auto before = mServer->salesRequests();
        refresh();
        waitSignedOut();
        QTRY_VERIFY(!sales);
        QTRY_COMPARE(mServer->requestsTo(kRevoke), 1);
        QTest::qWait(300);
        QCOMPARE(mServer->requestsTo(kRefresh), 1);
        QCOMPARE(mServer->requestsTo(kRevoke), 1);
        QCOMPARE(total(mPage->sent(before)), 7);
    }

    // A refresh that gets no answer keeps the session: the cards keep their data, and the next reload,
    // with the server answering again, refreshes and loads.
    void aRefreshWithoutAnswerKeepsTheSession() {
        requestLimits().refresh = 500ms;
        signIn();
        mServer->expireAllTokens();
        mServer->addFault({{u"path"_qs, kRefresh}, {u"latency_ms"_qs, 5000}, {u"times"_qs, 1}});
        refresh();
        QTRY_VERIFY_WITH_TIMEOUT(mPage->sales()->serverAway(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(mPage->sales()->fetchesRunning() == 0, 10000);
        QVERIFY(mPage->dashboard());
        QVERIFY(mPage->loaded());
        QVERIFY(!AuthController::instance().token().isEmpty());
        mServer->resetCounters();
        refresh();
        QTRY_VERIFY_WITH_TIMEOUT(!mPage->sales()->serverAway() && mPage->sales()->fetchesRunning() == 0,
                                 20000);
        QCOMPARE(mServer->requestsTo(kRefresh), 1);
        QTRY_VERIFY_WITH_TIMEOUT(mPage->settled(), 20000);
    }

    // A data request that never gets its answer ends at its time limit in a message, not in a card that
    // spins for ever.
    void aStalledServerEndsInAMessage() {
        signIn();
        requestLimits().data = 2s;
        QStringList told;
        PassingMessages* messages = mPage->sales()->dashboardsController()->messages();
        const QObject scope;
        connect(messages, &PassingMessages::currentChanged, &scope, [&] { told.append(messages->text()); });
        mServer->addFault({{u"path"_qs, u"/api/v1/sales/by_seller*"_qs}, {u"latency_ms"_qs, 60000}});
        refresh();
        // The others answered: the server is there, and this one failed like any request.
        QTRY_VERIFY_WITH_TIMEOUT(told.contains(u"Exception: Tempo esgotado"_qs), 10000);
        QTRY_VERIFY(!mPage->sales()->loadingSalesBySeller());
        QVERIFY(!told.contains(SalesController::outageText()));
        QVERIFY(mPage->filled("sales_by_seller"));
    }

    // A card, or the header, whose first fetch failed stops shimmering, says so, and "Tentar novamente"
    // fetches that data set alone.
    void whatCouldNotLoadOffersToTryAgain_data() {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("retry");
        QTest::newRow("card") << u"by_seller"_qs << u"sales_by_seller"_qs << u"sales_by_seller"_qs
                              << u"cardFailure"_qs << u"retryButton"_qs;
        QTest::newRow("header") << u"values"_qs << u"header"_qs << u"salesHeader"_qs << u"headerFailure"_qs
                                << u"headerRetryButton"_qs;
    }
    void whatCouldNotLoadOffersToTryAgain() {
        QFETCH(QString, endpoint);
        QFETCH(QString, key);
        QFETCH(QString, holder);
        QFETCH(QString, failure);
        QFETCH(QString, retry);
        mServer->addFault({{u"path"_qs, u"/api/v1/sales/"_qs + endpoint + u'*'}, {u"status"_qs, 500}});
        test::await(AuthController::instance().logIn(u"1"_qs, u"demo123"_qs, u"demo"_qs));
        QTRY_VERIFY_WITH_TIMEOUT(mPage->dashboard(), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(mPage->sales() && mPage->sales()->failures().contains(key), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(mPage->sales()->fetchesRunning() == 0, 20000);
        // The page's body is built in the background: look until it is there.
        QQuickItem* shown = nullptr;
        QQuickItem* panel = nullptr;
        const auto find = [&] {
            shown = itemsNamed(mUi->window()->contentItem(), holder).value(0);
            for (QQuickItem* item : shown ? itemsNamed(shown, failure) : QList<QQuickItem*>())
                if (item->isVisible())
                    panel = item;
            return panel != nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(find(), 20000);
        QCOMPARE(panel->property("text").toString(), SalesController::failureLine());
        if (key != u"header") {
            QQuickItem* box = itemsNamed(shown, u"content"_qs).constFirst();
            QVERIFY(!box->childItems().constFirst()->isVisible());
            // Over the card's content, not beside it.
            const QRectF area = box->mapRectToScene(box->boundingRect());
            QVERIFY(area.width() > 100 && area.height() > 100);
            QVERIFY(area.contains(panel->mapRectToScene(panel->boundingRect()).center()));
            QCOMPARE(shown->property("failure").toString(), SalesController::failureLine());
        } else {
            // No placeholder figures shimmer on in its place.
            QCOMPARE(itemsNamed(shown, u"figure"_qs).size(), 0);
        }
        // The other cards are unharmed, once their charts have been painted.
        QTRY_VERIFY_WITH_TIMEOUT(mPage->filled("sales_by_store"), 10000);

        mServer->clearFaults();
        const auto before = mServer->salesRequests();
        QQuickItem* button = itemsNamed(panel, retry).value(0);
        QVERIFY(button && button->isVisible());
        QCOMPARE(button->property("text").toString(), u"Tentar novamente"_qs);
        QVERIFY(QMetaObject::invokeMethod(button, "clicked"));
        QTRY_VERIFY_WITH_TIMEOUT(mPage->settled(), 20000);
        QVERIFY(!panel->isVisible());
        QCOMPARE(mPage->sent(before), (QMap<QString, qint64>{{endpoint, 1}}));
    }

    // The store list that fails is told and tried again, later each time, while the placeholder stays.
    void theStoreListIsTriedAgainUnderThePlaceholder() {
        mServer->addFault({{u"path"_qs, u"/api/v1/stores"_qs}, {u"status"_qs, 500}, {u"times"_qs, 2}});
        test::await(AuthController::instance().logIn(u"1"_qs, u"demo123"_qs, u"demo"_qs));
        QTRY_VERIFY_WITH_TIMEOUT(mUi->find("dashboardsMainPage"), 15000);
        auto* dashboards =
            mUi->find("dashboardsMainPage")->property("controller").value<DashboardsController*>();
        QVERIFY(dashboards);
        QStringList told;
        const QObject scope;
        connect(dashboards->messages(), &PassingMessages::currentChanged, &scope,
                [&] { told.append(dashboards->messages()->text()); });
        QTRY_VERIFY_WITH_TIMEOUT(dashboards->storesRetryPending() && dashboards->storesRetryDelayMs() == 4000,
                                 10000);
        QVERIFY(!dashboards->stores());
        QVERIFY(mUi->findShown("placeholder"));
        QVERIFY2(told.filter(u"Nova tentativa em 4 s."_qs).size() == 1, qPrintable(told.join(u" | "_qs)));
        QTRY_VERIFY_WITH_TIMEOUT(dashboards->stores(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(mPage->settled(), 20000);
    }

    // Real-time mode with the server gone for three ticks: the figures stay, one message says the
    // server cannot be reached, and once it is back the next tick loads; still signed in.
    void theScreenOutlivesTheServer() {
        test::await(Preferences::set(DashKeys::TEMPO_REAL, true));
        Clock::setMinute(400ms);
        test::await(AuthController::instance().logIn(u"1"_qs, u"demo123"_qs, u"demo"_qs));
        QTRY_VERIFY_WITH_TIMEOUT(mPage->dashboard(), 15000);
        QPointer<SalesController> sales = mPage->sales();
        // Ticks reload all the time: wait for everything to be there, not for the charts to rest.
        QTRY_VERIFY_WITH_TIMEOUT(mPage->everythingShown(), 20000);
        QStringList told;
        PassingMessages* messages = sales->dashboardsController()->messages();
        const QObject scope;
        connect(messages, &PassingMessages::currentChanged, &scope, [&] { told.append(messages->text()); });
        int ticks = 0;
        connect(sales, &SalesController::lastUpdateChanged, &scope, [&] { ++ticks; });
        int missing = 0;
        const auto watch = [&] {
            if (!mPage->everythingShown())
                ++missing;
        };

        int away = 0;
        connect(sales, &SalesController::serverAwayChanged, &scope, [&] { away += sales->serverAway(); });
        QVERIFY(mServer->stop());
        // At least three ticks of the timer with nobody answering.
        const int ticksAtStop = ticks;
        for (int i = 0; i < 100 && !(away > 0 && ticks >= ticksAtStop + 3); ++i) {
            watch();
            QTest::qWait(40);
        }
        QVERIFY2(away == 1, qPrintable(u"away %1, ticks %2"_qs.arg(away).arg(ticks - ticksAtStop)));
        mServer->startAgain();
        const int ticksBefore = ticks;
        QTRY_VERIFY_WITH_TIMEOUT(ticks > ticksBefore && !sales->serverAway(), 15000);
        watch();
        QCOMPARE(missing, 0);
        QVERIFY2(told.count(SalesController::outageText()) == 1, qPrintable(told.join(u" | "_qs)));
        QVERIFY2(told.filter(u"Exception"_qs).isEmpty(), qPrintable(told.join(u" | "_qs)));
        QVERIFY(mPage->dashboard());
        QVERIFY(sales->failures().isEmpty());
        test::await(Preferences::set(DashKeys::TEMPO_REAL, false));
    }
};

QTEST_MAIN(TestFaultSuite)
#include "tst_fault_suite.moc"
