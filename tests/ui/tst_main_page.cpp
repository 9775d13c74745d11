// The page after sign-in, in the shipped window against the reference server: the placeholder while
// the stores load and the dashboard is built, in the layout of the window's size class, the footer under
// it and under the dashboard, and the placeholder's logout.
#include "session/auth_controller.h"
#include "ui_harness.h"

#include <QJsonObject>
#include <memory>

class TestMainPage : public QObject {
    Q_OBJECT
    std::unique_ptr<ReferenceServer> mServer;
    std::unique_ptr<UiHarness> mUi;

    // Signs in with the store list held back by the server for `holdMs`.
    void signInHoldingStores(int holdMs) {
        mServer->addFault({{u"path"_qs, u"/api/v1/stores"_qs}, {u"latency_ms"_qs, holdMs}, {u"times"_qs, 1}});
        test::await(AuthController::instance().logIn(u"1"_qs, u"demo123"_qs, u"demo"_qs));
        QTRY_VERIFY(mUi->find("dashboardsMainPage"));
    }
    bool shows(const char* name) {
        auto* item = mUi->find(name);
        return item && item->isVisible();
    }
    void resize(int width) {
        mUi->window()->resize(width, 820);
        QTRY_COMPARE(mUi->window()->width(), width);
    }
    // The footer is on screen and the last thing at the window's bottom.
    void verifyFooterAtTheBottom() {
        auto* footer = mUi->find("footer");
        QVERIFY(footer && footer->isVisible());
        const QRectF box = footer->mapRectToScene(footer->boundingRect());
        QTRY_COMPARE(qRound(box.bottom()), mUi->window()->height());
        QVERIFY(box.height() > 0);
    }

private Q_SLOTS:
    void initTestCase() { mServer = std::make_unique<ReferenceServer>(); }
    void init() {
        mUi = std::make_unique<UiHarness>(*mServer);
        QVERIFY(mUi->showLogin());
    }
    void cleanup() {
        mUi.reset();
        mServer->clearFaults();
    }
    void cleanupTestCase() { mServer.reset(); }

    void thePlaceholderStaysUntilTheStoresArrive() {
        signInHoldingStores(2500);
        QVERIFY(shows("placeholderDesktop"));
        QVERIFY(!mUi->find("salesDashboard"));
        verifyFooterAtTheBottom();

        // The dashboard is built behind the placeholder: every frame shows one or the other, whole.
        int framesWithNeither = 0;
        int framesWithBoth = 0;
        const auto conn = connect(mUi->window(), &QQuickWindow::afterAnimating, this, [&] {
            const bool placeholder = shows("placeholderDesktop");
            const bool dashboard = shows("salesDashboard") && shows("cardsGrid");
            framesWithNeither += !placeholder && !dashboard;
            framesWithBoth += placeholder && dashboard;
        });
        QTRY_VERIFY_WITH_TIMEOUT(shows("salesDashboard"), 15000);
        disconnect(conn);
        QCOMPARE(framesWithNeither, 0);
        QCOMPARE(framesWithBoth, 0);
        QVERIFY(shows("cardsGrid"));
        QVERIFY(!mUi->find("placeholderDesktop"));
        verifyFooterAtTheBottom();
    }

    void thePlaceholderFollowsTheSizeClass() {
        signInHoldingStores(8000);
        const struct {
            int width;
            const char* layout;
        } steps[] = {{1366, "placeholderDesktop"},       {1000, "placeholderDesktopMedium"},
                     {700, "placeholderCompact"},        {400, "placeholderCompact"},
                     {1000, "placeholderDesktopMedium"}, {1366, "placeholderDesktop"}};
        for (const auto& step : steps) {
            resize(step.width);
            QTRY_VERIFY2(shows(step.layout), step.layout);
            verifyFooterAtTheBottom();
        }
        resize(400);
        QTRY_VERIFY(shows("topBar"));
        // Let the store list arrive, so nothing is in flight when the test ends.
        QTRY_VERIFY_WITH_TIMEOUT(shows("salesDashboard"), 20000);
    }

    void thePlaceholdersLogoutSaysSoOnTheLoginScreen() {
        resize(400);
        // A store list that never arrives: the placeholder stays and its logout must still work.
        mServer->addFault({{u"path"_qs, u"/api/v1/stores"_qs},
                           {u"status"_qs, 500},
                           {u"body"_qs, u"falhou"_qs},
                           {u"times"_qs, 1}});
        test::await(AuthController::instance().logIn(u"1"_qs, u"demo123"_qs, u"demo"_qs));
        QTRY_VERIFY(mUi->find("dashboardsMainPage"));
        QTRY_VERIFY(shows("placeholderCompact"));
        auto* logout = mUi->find("topBarLogout");
        QVERIFY(logout);
        const QPointF centre = logout->mapToScene(QPointF(logout->width() / 2, logout->height() / 2));
        QTest::mouseClick(mUi->window(), Qt::LeftButton, {}, centre.toPoint());
        QTRY_VERIFY(mUi->find("login"));
        QVERIFY(AuthController::instance().token().isEmpty());
        auto* bar = mUi->find("windowMessageBar");
        QVERIFY(bar);
        QTRY_VERIFY(bar->isVisible());
        QCOMPARE(bar->findChild<QQuickItem*>(u"messageText"_qs)->property("text").toString(),
                 u"Deslogado com sucesso!"_qs);
    }
};

QTEST_MAIN(TestMainPage)
#include "tst_main_page.moc"
