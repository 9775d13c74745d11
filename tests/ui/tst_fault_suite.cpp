// The loaded sales page against a misbehaving server: every fault the reference server can inject on
// one endpoint leaves that card's data as it was and says why, the other cards reload, and nothing
// hangs; a refused session ends cleanly, with requests in flight or a refresh pending.
#include "dashboard/passing_messages.h"
#include "sales_page.h"
#include "session/auth_controller.h"
#include "session/http_client.h"

#include <QJsonObject>
#include <QPointer>
#include <memory>

class TestFaultSuite : public QObject {
    Q_OBJECT
    std::unique_ptr<ReferenceServer> mServer;
    std::unique_ptr<UiHarness> mUi;
    std::unique_ptr<SalesPage> mPage;

    void signIn() {
        test::await(AuthController::instance().logIn(u"1"_qs, u"demo123"_qs, u"demo"_qs));
        QTRY_VERIFY_WITH_TIMEOUT(mPage->dashboard(), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(mPage->settled(), 20000);
    }
    void refresh() { QVERIFY(QMetaObject::invokeMethod(mUi->find("refreshButton"), "clicked")); }
    void waitSignedOut() {
        QTRY_VERIFY_WITH_TIMEOUT(mUi->find("login") && !mPage->dashboard(), 15000);
    }

private Q_SLOTS:
    void initTestCase() { mServer = std::make_unique<ReferenceServer>(); }
    void init() {
        mUi = std::make_unique<UiHarness>(*mServer);
        mPage = std::make_unique<SalesPage>(*mUi, *mServer);
        QVERIFY(mUi->showLogin());
    }
    void cleanup() {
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
        QTest::newRow("dropped connection") << u"by_product"_qs << u"sales_by_product"_qs
                                            << QJsonObject{{u"drop"_qs, true}} << QString();
        QTest::newRow("trickled body, still whole") << u"by_store"_qs << u"sales_by_store"_qs
                                                    << QJsonObject{{u"trickle_ms"_qs, 2}, {u"trickle_bytes"_qs, 64}}
                                                    << QString();
    }
    void aBadAnswerLeavesItsCardAsItWas() {
        QFETCH(QString, endpoint);
        QFETCH(QString, key);
        QFETCH(QJsonObject, fault);
        QFETCH(QString, reason);
        const QByteArray card = key.toLatin1();
        const bool fails = !fault.contains(u"trickle_ms"_qs);
        signIn();
        const QVariantList legend = mPage->feed(card)->legend();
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
            QCOMPARE(mPage->feed(card)->legend(), legend);
            QTRY_VERIFY2(told.filter(u"Exception: "_qs).size() == 1, qPrintable(told.join(u" | "_qs)));
            QVERIFY2(told.filter(u"Exception: "_qs).constFirst().contains(reason), qPrintable(told.join(u" | "_qs)));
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
        QTRY_VERIFY_WITH_TIMEOUT(!mPage->sales()->loadingSalesByStore() && !mPage->sales()->loadingProducts(), 20000);
        QVERIFY(mPage->filled("sales_by_seller"));
        QVERIFY(itemsNamed(mPage->card("sales_by_seller"), u"cardBusy"_qs).size() == 1);
        QPointer<SalesController> sales = mPage->sales();
        QVERIFY(QMetaObject::invokeMethod(mUi->find("logoutButton"), "clicked"));
        waitSignedOut();
        QTRY_VERIFY(!sales);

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

    // A refused session on one data request ends it; the login comes back and nothing is left behind.
    void aRefusedDataRequestEndsTheSession() {
        signIn();
        QPointer<SalesController> sales = mPage->sales();
        mServer->addFault({{u"path"_qs, u"/api/v1/sales/by_store*"_qs}, {u"status"_qs, 403}});
        refresh();
        waitSignedOut();
        QTRY_VERIFY(!sales);
        QVERIFY(AuthController::instance().token().isEmpty());
    }
};

QTEST_MAIN(TestFaultSuite)
#include "tst_fault_suite.moc"
