// The dashboards controller against the reference server: the default period, the store list by
// rights and its failures, the passing messages, sign-out and how it went, and the shared settings.
#include "common/clock.h"
#include "common/wexo_error.h"
#include "dashboard/dashboards_controller.h"
#include "session/preferences.h"
#include "signed_in.h"
#include "test_day.h"

#include <QCoro/QCoroTimer>
#include <QSignalSpy>
#include <QTest>
#include <chrono>
#include <memory>

namespace {
const QString kStores = QStringLiteral("/api/v1/stores");
const QString kRevoke = QStringLiteral("/api/v2/auth/revoke");
} // namespace

class TestDashboardsController : public QObject {
    Q_OBJECT
    std::unique_ptr<ReferenceServer> mServer;
    std::unique_ptr<SignedIn> mSession;

    // Lets the store load and any sign-out started by it end before the next case.
    // (Qt sends a request again once when a reused connection is reset, so "at least".)
    void settle(qint64 storeRequests) {
        QTRY_VERIFY(mServer->requestsTo(kStores) >= storeRequests);
        QTest::qWait(100);
    }

private Q_SLOTS:
    void initTestCase() {
        mServer = std::make_unique<ReferenceServer>();
        mSession = std::make_unique<SignedIn>(*mServer);
    }
    void init() { mSession->reset(); }
    void cleanup() {
        PassingMessages::window().clearAll();
        testday::useClock();
        mSession->finish();
    }
    void cleanupTestCase() {
        mSession.reset();
        mServer.reset();
    }

    void theDefaultPeriod_data() {
        QTest::addColumn<bool>("realTime");
        QTest::addColumn<QString>("acesso");
        QTest::addColumn<int>("nivel");
        QTest::addColumn<MicroDateTime>("now");
        QTest::addColumn<MicroDateTime>("begin");
        const MicroDateTime the17th = MicroDateTime::local(2024, 10, 17, 10);
        QTest::newRow("whole month without DUD")
            << false << u"DAL"_qs << 1 << the17th << MicroDateTime::local(2024, 10, 1);
        QTest::newRow("DUD with 7 days: 16 days back is too far")
            << false << u"DUD"_qs << 1 << the17th << MicroDateTime::local(2024, 10, 10, 10);
        QTest::newRow("DUD ignores the level")
            << false << u"DUD"_qs << 3 << the17th << MicroDateTime::local(2024, 10, 10, 10);
        QTest::newRow("DUD on the 1st") << false << u"DUD"_qs << 1 << MicroDateTime::local(2024, 10, 1, 10)
                                        << MicroDateTime::local(2024, 10, 1);
        QTest::newRow("DUD exactly 7 whole days back")
            << false << u"DUD"_qs << 1 << MicroDateTime::local(2024, 10, 8, 23, 59)
            << MicroDateTime::local(2024, 10, 1);
        QTest::newRow("real time, whatever the look-back")
            << true << u"DUD"_qs << 1 << the17th << MicroDateTime::local(2024, 10, 17);
    }
    void theDefaultPeriod() {
        QFETCH(bool, realTime);
        QFETCH(QString, acesso);
        QFETCH(int, nivel);
        QFETCH(MicroDateTime, now);
        QFETCH(MicroDateTime, begin);
        mSession->signIn(u"1"_qs, u"demo123"_qs);
        SignedIn::setRights(acesso, nivel, 7);
        test::await(Preferences::set(DashKeys::TEMPO_REAL, realTime));
        Clock::setFixed(now);
        DashboardsController dashboards;
        QCOMPARE(dashboards.usarConsultaEmTempoReal(), realTime);
        QCOMPARE(dashboards.beginDate(), begin);
        QCOMPARE(dashboards.beginDate().dateTime(), begin.dateTime()); // local, not only the same instant
        QCOMPARE(dashboards.endDate(), now);
        QCOMPARE(dashboards.currentPage(), u"sales-dashboard"_qs);
        QCOMPARE(dashboards.page(), u"SalesDashboard"_qs);
        settle(1);
    }

    void theStoreListFollowsTheRights_data() {
        QTest::addColumn<QString>("acesso");
        QTest::addColumn<int>("nivel");
        QTest::addColumn<int>("lojaFunc");
        QTest::addColumn<int>("saved");
        QTest::addColumn<QList<int>>("ids"); // empty: the list stays unset
        QTest::addColumn<int>("store");
        QTest::addColumn<int>("savedAfter");
        const QList<int> all{0, 1, 2, 3, 4, 5, 6};
        QTest::newRow("DAL, saved store answered") << u"DAL"_qs << 1 << 1 << 3 << all << 3 << 3;
        QTest::newRow("DAL, saved store gone") << u"DAL,DLC"_qs << 1 << 1 << 42 << all << 0 << 42;
        QTest::newRow("level 3 counts as DAL") << QString() << 3 << 1 << 42 << all << 0 << 42;
        QTest::newRow("own store only") << u"DLC"_qs << 1 << 2 << 5 << QList<int>{2} << 2 << 2;
        QTest::newRow("own store not answered") << QString() << 1 << 77 << 5 << QList<int>{} << 77 << 77;
    }
    void theStoreListFollowsTheRights() {
        QFETCH(QString, acesso);
        QFETCH(int, nivel);
        QFETCH(int, lojaFunc);
        QFETCH(int, saved);
        QFETCH(QList<int>, ids);
        QFETCH(int, store);
        QFETCH(int, savedAfter);
        mSession->signIn(u"1"_qs, u"demo123"_qs);
        SignedIn::setRights(acesso, nivel, 1, lojaFunc);
        test::await(Preferences::set(DashKeys::LOJA_SELECIONADA, saved));

        DashboardsController dashboards;
        QCOMPARE(dashboards.store(), saved);
        QVERIFY(!dashboards.stores());
        QVERIFY(dashboards.storeList()->loading());
        QSignalSpy storesChanged(&dashboards, &DashboardsController::storesChanged);
        settle(1);
        QTRY_COMPARE(dashboards.store(), store);
        QTRY_COMPARE(Preferences::get<int>(DashKeys::LOJA_SELECIONADA), savedAfter);
        if (ids.isEmpty()) {
            QVERIFY(!dashboards.stores());
            QVERIFY(dashboards.storeList()->loading());
            QCOMPARE(storesChanged.count(), 0);
            return;
        }
        QCOMPARE(storesChanged.count(), 1);
        QList<int> loaded;
        for (const StoreEntry& s : *dashboards.stores())
            loaded << s.id;
        QCOMPARE(loaded, ids);
        // QML's copy: the same stores, in the same order.
        const StoreListModel* forQml = dashboards.storeList();
        QVERIFY(!forQml->loading());
        QCOMPARE(forQml->numbers(), ids);
        if (ids.first() == 0) {
            QCOMPARE(dashboards.stores()->first().name, u"Todas"_qs);
            QCOMPARE(forQml->index(3).data(StoreListModel::NameRole).toString(), u"São Cristóvão"_qs);
        } else {
            QCOMPARE(forQml->index(0).data(StoreListModel::TextRole).toString(), u"2 - Centro"_qs);
        }
    }

    void aFailedStoreLoadIsToldAndTriedAgain_data() {
        QTest::addColumn<QJsonObject>("fault");
        QTest::addColumn<bool>("endsSession");
        QTest::newRow("403") << QJsonObject{{u"status"_qs, 403}, {u"body"_qs, u"Token inválido"_qs}} << true;
        QTest::newRow("500") << QJsonObject{{u"status"_qs, 500}, {u"body"_qs, u"falhou"_qs}} << false;
        QTest::newRow("not json") << QJsonObject{{u"not_json"_qs, true}} << false;
        QTest::newRow("wrong types") << QJsonObject{{u"wrong_types"_qs, true}} << false;
        QTest::newRow("dropped") << QJsonObject{{u"drop"_qs, true}} << false;
    }
    void aFailedStoreLoadIsToldAndTriedAgain() {
        QFETCH(QJsonObject, fault);
        QFETCH(bool, endsSession);
        mSession->signIn(u"1"_qs, u"demo123"_qs);
        fault.insert(u"path"_qs, kStores);
        mServer->addFault(fault);
        DashboardsController dashboards;
        QSignalSpy storesChanged(&dashboards, &DashboardsController::storesChanged);
        settle(1);
        QCOMPARE(storesChanged.count(), 0);
        QVERIFY(!dashboards.stores());
        if (endsSession) {
            // Refused again after a fresh token: one refresh, one retry, then the session ends.
            QTRY_VERIFY(AuthController::instance().token().isEmpty());
            QTRY_COMPARE(mServer->requestsTo(kRevoke), 1);
            QCOMPARE(mServer->requestsTo(kStores), 2);
            QVERIFY(!dashboards.storesRetryPending());
            QVERIFY(!dashboards.messages()->showing());
            return;
        }
        QVERIFY(!AuthController::instance().token().isEmpty());
        QCOMPARE(mServer->requestsTo(kRevoke), 0);
        QVERIFY(dashboards.storesRetryPending());
        QCOMPARE(dashboards.storesRetryDelayMs(), 2000);
        QVERIFY2(
            dashboards.messages()->text().startsWith(u"Exception: Não foi possível carregar as lojas ("_qs),
            qPrintable(dashboards.messages()->text()));
        QVERIFY(dashboards.messages()->text().endsWith(u"). Nova tentativa em 2 s."_qs));
        // The server mended, the next try loads the list.
        mServer->clearFaults();
        QTRY_VERIFY_WITH_TIMEOUT(dashboards.stores(), 5000);
        QCOMPARE(storesChanged.count(), 1);
        QVERIFY(!dashboards.storesRetryPending());
    }

    void withoutASessionNothingIsSent() {
        // Nobody signed in: no store request, and no revoke of a token that does not exist.
        DashboardsController dashboards;
        QTest::qWait(300);
        QCOMPARE(mServer->requestsTo(kStores), 0);
        QCOMPARE(mServer->requestsTo(kRevoke), 0);
        QVERIFY(!dashboards.stores());
        QVERIFY(!dashboards.storesRetryPending());
    }

    void destroyedWhileTheStoresLoad() {
        mSession->signIn(u"1"_qs, u"demo123"_qs);
        mServer->addFault({{u"path"_qs, kStores}, {u"latency_ms"_qs, 300}});
        auto dashboards = std::make_unique<DashboardsController>();
        // Sign-out discards the controller with its request on the way; the answer finds nobody.
        dashboards.reset();
        settle(1);
        QTest::qWait(400);
        QVERIFY(!AuthController::instance().token().isEmpty());
    }

    void loadMessagesNameTheStoreAndPeriod() {
        mSession->signIn(u"1"_qs, u"demo123"_qs);
        Clock::setFixed(MicroDateTime::local(2024, 10, 17, 10));
        DashboardsController dashboards;
        settle(1);
        PageHandle page;
        PassingMessages& messages = *dashboards.messages();
        dashboards.showMessage(&page, u"antes"_qs);
        dashboards.showLoadData(&page);
        QCOMPARE(messages.text(), u"Carregando dados da loja: 1 e data entre 01/10/2024 e 17/10/2024!"_qs);
        QVERIFY(messages.loading());
        QCOMPARE(messages.durationMs(), 30000);
        // A plain message waits behind it.
        dashboards.showMessage(&page, u"Exception: falhou"_qs);
        QCOMPARE(messages.waitingCount(), 1);
        dashboards.showLoadConcluded(&page);
        QCOMPARE(messages.text(),
                 u"Dados da loja 1 e do período entre 01/10/2024 e 17/10/2024 carregados!"_qs);
        QVERIFY(!messages.loading());
        QCOMPARE(messages.waitingCount(), 0);
    }

    void messagesForAPageThatIsGoneAreDropped() {
        DashboardsController dashboards;
        PassingMessages& messages = *dashboards.messages();
        auto page = std::make_unique<PageHandle>();
        PageHandle* gone = page.get();
        page->setShown(false);
        dashboards.showMessage(page.get(), u"escondida"_qs);
        dashboards.showLoadData(page.get());
        dashboards.showMessage(nullptr, u"sem página"_qs);
        QVERIFY(!messages.showing());
        page->setShown(true);
        dashboards.showMessage(page.get(), u"visível"_qs);
        QCOMPARE(messages.text(), u"visível"_qs);

        // A controller holding the handle weakly sees it go.
        QPointer<PageHandle> weak(gone);
        page.reset();
        dashboards.showMessage(weak, u"depois"_qs);
        QCOMPARE(messages.waitingCount(), 0);
    }

    void logOutEndsTheSessionAndSaysSoOnTheWindow() {
        mSession->signIn(u"10"_qs, u"gerente"_qs);
        auto dashboards = std::make_unique<DashboardsController>();
        settle(1);
        PageHandle page;
        QList<bool> published;
        AuthController::instance().listen([&published](bool v) { published << v; });
        dashboards->showMessage(&page, u"antiga"_qs);
        PassingMessages& window = PassingMessages::window();
        window.show(u"anterior"_qs);
        dashboards->logOut(&page);
        // The pages, this controller included, go with the session; the window's bar stays.
        dashboards.reset();
        QTRY_COMPARE(window.text(), u"Deslogado com sucesso!"_qs);
        QCOMPARE(window.waitingCount(), 0);
        QVERIFY(AuthController::instance().token().isEmpty());
        QTRY_VERIFY(!published.isEmpty() && !published.last());
        QTRY_COMPARE(mServer->requestsTo(kRevoke), 1);
    }

    void aSignOutIsToldOnlyOnceItHasEnded_data() {
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("told");
        QTest::newRow("signed out") << 0 << u"Deslogado com sucesso!"_qs;
        QTest::newRow("failed with a message")
            << 1 << u"Algo deu errado ao deslogar\nException: Chaveiro indisponível"_qs;
        QTest::newRow("failed otherwise") << 2 << u"Algo deu errado ao deslogar\nException: sem memória"_qs;
    }
    void aSignOutIsToldOnlyOnceItHasEnded() {
        QFETCH(int, outcome);
        QFETCH(QString, told);
        const auto signOut = [](int how) -> QCoro::Task<void> {
            co_await QCoro::sleepFor(std::chrono::milliseconds(1));
            if (how == 1)
                throw WexoError(u"Chaveiro indisponível"_qs);
            if (how == 2)
                throw std::runtime_error("sem memória");
        };
        PassingMessages messages;
        messages.show(u"antiga"_qs);
        auto telling = DashboardsController::tellSignOut(signOut(outcome), &messages);
        QCOMPARE(messages.text(), u"antiga"_qs); // nothing said while it runs
        test::await(std::move(telling));
        QCOMPARE(messages.text(), told);
        QCOMPARE(messages.waitingCount(), 0);

        // Nobody left to tell: nothing happens.
        test::await(DashboardsController::tellSignOut(signOut(outcome), nullptr));
    }

    void sharedSettingsChangeAtOnceAndAreSaved() {
        mSession->signIn(u"1"_qs, u"demo123"_qs);
        Clock::setFixed(MicroDateTime::local(2024, 10, 17, 10));
        DashboardsController dashboards;
        settle(1);
        QSignalSpy storeChanged(&dashboards, &DashboardsController::storeChanged);
        QSignalSpy modeChanged(&dashboards, &DashboardsController::usarConsultaEmTempoRealChanged);
        QSignalSpy beginChanged(&dashboards, &DashboardsController::beginDateChanged);
        QSignalSpy pageChanged(&dashboards, &DashboardsController::currentPageChanged);

        auto saving = dashboards.setStore(4);
        QCOMPARE(dashboards.store(), 4);
        QCOMPARE(storeChanged.count(), 1);
        test::await(std::move(saving));
        QCOMPARE(Preferences::get<int>(DashKeys::LOJA_SELECIONADA), 4);

        auto switching = dashboards.alternarUsarConsultaEmTempoReal(true);
        QVERIFY(dashboards.usarConsultaEmTempoReal());
        QCOMPARE(dashboards.beginDate(), MicroDateTime::local(2024, 10, 17));
        QCOMPARE(modeChanged.count(), 1);
        QCOMPARE(beginChanged.count(), 1);
        test::await(std::move(switching));
        QVERIFY(Preferences::get<bool>(DashKeys::TEMPO_REAL));
        test::await(dashboards.alternarUsarConsultaEmTempoReal(false));
        QCOMPARE(dashboards.beginDate(), MicroDateTime::local(2024, 10, 1));

        // Only keys of the table are taken, so the page always has a screen.
        dashboards.changePage(u"shopping"_qs);
        dashboards.changePage(u"sales-dashboard"_qs);
        QCOMPARE(dashboards.currentPage(), u"sales-dashboard"_qs);
        QCOMPARE(pageChanged.count(), 0);
        QCOMPARE(dashboards.dashboardsVariant().first().toMap().value(u"name"_qs).toString(), u"Vendas"_qs);
    }
};

QTEST_GUILESS_MAIN(TestDashboardsController)
#include "tst_dashboards_controller.moc"
