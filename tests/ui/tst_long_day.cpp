// A working day on a shop's screen, compressed: the shipped window in real-time mode, its clock and
// its timer running 240 times faster, through five token expiries, a server restart and a network
// loss. The manager stays signed in, the figures never leave the screen, each outage is told at most
// once, and memory stays flat.
#include "common/clock.h"
#include "dashboard/passing_messages.h"
#include "resident_memory.h"
#include "sales_page.h"
#include "session/auth_controller.h"
#include "session/http_client.h"
#include "session/preferences.h"

#include <QElapsedTimer>
#include <functional>
#include <memory>

using namespace std::chrono_literals;

namespace {
// Program seconds per real second, and the program's minute (a tick of the refresh timer) in real time.
constexpr int kRate = 240;
constexpr auto kMinute = 250ms;
constexpr qint64 kDayMs = 46000;
} // namespace

class TestLongDay : public QObject {
    Q_OBJECT
    std::unique_ptr<ReferenceServer> mServer;

private Q_SLOTS:
    void initTestCase() { mServer = std::make_unique<ReferenceServer>(); }
    void cleanupTestCase() {
        HttpClient::abortAll();
        Clock::reset();
        requestLimits() = {};
        if (mServer)
            QVERIFY(mServer->stop());
    }

    void aDayOnTheWall() {
        // Answers that never come end within two real seconds, as thirty do in a normal day.
        requestLimits().data = 2s;
        requestLimits().stores = 2s;
        requestLimits().refresh = 2s;
        requestLimits().access = 2s;
        const MicroDateTime start = MicroDateTime(QDateTime::currentDateTime().addSecs(-4 * 3600));
        QElapsedTimer real;
        real.start();
        Clock::setSource(
            [start, real] { return MicroDateTime(start.dateTime().addMSecs(real.elapsed() * kRate)); });
        Clock::setMinute(kMinute);

        // The window reads the server's address once; a restarted server listens on the same port.
        UiHarness ui(*mServer);
        SalesPage page(ui, *mServer);
        test::await(Preferences::set(DashKeys::TEMPO_REAL, true));
        QVERIFY(ui.showLogin());
        QVERIFY(page.open());
        QTRY_VERIFY_WITH_TIMEOUT(page.everythingShown(), 30000);
        QPointer<SalesController> sales = page.sales();
        const QObject scope;

        int ticks = 0;
        connect(sales, &SalesController::lastUpdateChanged, &scope, [&] { ++ticks; });
        int outagesTold = 0;
        int outagesSeen = 0;
        QStringList otherFailures;
        PassingMessages* messages = sales->dashboardsController()->messages();
        connect(messages, &PassingMessages::currentChanged, &scope, [&] {
            if (messages->text() == SalesController::outageText())
                ++outagesTold;
            else if (messages->text().startsWith(u"Exception"_qs))
                otherFailures.append(messages->text());
        });
        connect(sales, &SalesController::serverAwayChanged, &scope,
                [&] { outagesSeen += sales->serverAway(); });

        qint64 refreshes = 0;
        int expiries = 0;
        const auto expire = [&] {
            mServer->expireAllTokens();
            ++expiries;
        };
        // What happens, at which real millisecond of the day.
        const QList<std::pair<qint64, std::function<void()>>> events{
            {4000, expire},
            {9000, expire},
            {14000,
             [&] {
                 refreshes += mServer->requestsTo(u"/api/v2/auth/refresh"_qs);
                 QVERIFY(mServer->stop());
             }},
            {17000,
             [&] {
                 mServer->startAgain();
             }},
            {21000, expire},
            {26000,
             [&] {
                 mServer->addFault({{u"path"_qs, u"/api/*"_qs}, {u"latency_ms"_qs, 60000}});
             }},
            {29000,
             [&] {
                 mServer->clearFaults();
             }},
            {33000, expire},
            {38000, expire},
        };

        QElapsedTimer day;
        day.start();
        long warmKiB = 0;
        int missing = 0;
        qsizetype next = 0;
        while (day.elapsed() < kDayMs) {
            if (next < events.size() && day.elapsed() >= events[next].first)
                events[next++].second();
            if (!page.everythingShown() || !page.dashboard())
                ++missing;
            if (warmKiB == 0 && day.elapsed() >= 3000) {
                ui.engine().collectGarbage();
                warmKiB = residentKiB();
            }
            QTest::qWait(40);
        }
        QVERIFY2(sales, "the session ended");
        QTRY_VERIFY_WITH_TIMEOUT(!sales->serverAway() && sales->fetchesRunning() == 0, 10000);
        ui.engine().collectGarbage();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const long endKiB = residentKiB();
        refreshes += mServer->requestsTo(u"/api/v2/auth/refresh"_qs);

        qInfo("%d ticks over %.1f program hours; resident %ld KiB after 3 s, %ld KiB at the end", ticks,
              double(start.dateTime().msecsTo(Clock::now().dateTime())) / 3.6e6, warmKiB, endKiB);
        QVERIFY2(ticks > 60, qPrintable(QString::number(ticks)));
        QVERIFY(start.dateTime().msecsTo(Clock::now().dateTime()) >= 3 * 3600 * 1000);
        QVERIFY(page.dashboard() && !ui.find("login"));
        QCOMPARE(missing, 0);
        QCOMPARE(expiries, 5);
        QCOMPARE(refreshes, qint64(expiries));
        // Both outages were met, and each was told once at most.
        QCOMPARE(outagesSeen, 2);
        QVERIFY2(outagesTold >= 1 && outagesTold <= outagesSeen, qPrintable(QString::number(outagesTold)));
        QVERIFY2(otherFailures.isEmpty(), qPrintable(otherFailures.join(u" | "_qs)));
        QVERIFY(page.everythingShown());
        QVERIFY2(endKiB <= warmKiB * 1.10, "the resident set grew by more than 10 %");
    }
};

QTEST_MAIN(TestLongDay)
#include "tst_long_day.moc"
