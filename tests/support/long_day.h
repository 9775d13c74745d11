#pragma once
// A working day on a shop's screen, compressed: the shipped window in real-time mode, its clock and its
// timer running 240 times faster, through five token expiries, a server restart and a network loss.
// tst_long_day checks what the manager sees through it; bench/long_day measures the memory it leaves,
// in Release, where the sanitizers' own stores do not count.
#include "common/clock.h"
#include "dashboard/passing_messages.h"
#include "resident_memory.h"
#include "sales_page.h"
#include "session/preferences.h"
#include "session/request_limits.h"
#include "test_day.h"

#include <QElapsedTimer>
#include <QPointer>
#include <functional>
#include <optional>

// What happened during the day, as the test and the bench read it.
struct LongDayRecord {
    int ticks = 0;
    int expiries = 0;
    // Refreshes of the token the server counted: one per expiry, no more.
    qint64 refreshes = 0;
    // Times the server went away, and times the message that says so came up.
    int outagesSeen = 0;
    int outagesTold = 0;
    QStringList otherFailures;
    // Looks (every 40 ms) at which a figure or the page itself was not on screen.
    int missing = 0;
    // The restarted server found nothing wrong in itself when it was stopped.
    bool serverStoppedCleanly = true;
    qint64 programMs = 0;
    // The memory 3 s into the day, once the page and its first ticks are warm, and once the day is over
    // and nothing is in flight; the resident set once a second in between.
    MemoryUse warm;
    MemoryUse end;
    QList<long> residentEachSecond;
};

class LongDay {
public:
    // Program seconds per real second, and the program's minute (a tick of the refresh timer) in real time.
    static constexpr int rate = 240;
    static constexpr std::chrono::milliseconds minute{250};
    static constexpr qint64 dayMs = 46000;

    // The program's day starts four hours before the server's now (the test day's) and runs `rate` times
    // faster than the real one, so that the whole of it stays before the server's now.
    explicit LongDay(ReferenceServer& server)
        : mServer(server)
        , mStart(testday::now().dateTime().addSecs(-4 * 3600)) {
        // Answers that never come end within two real seconds, as thirty do in a normal day.
        requestLimits().data = std::chrono::seconds(2);
        requestLimits().stores = std::chrono::seconds(2);
        requestLimits().refresh = std::chrono::seconds(2);
        requestLimits().access = std::chrono::seconds(2);
        QElapsedTimer real;
        real.start();
        Clock::setSource([start = mStart, real] {
            return MicroDateTime(start.dateTime().addMSecs(real.elapsed() * rate));
        });
        Clock::setMinute(minute);
        // The window reads the server's address once; a restarted server listens on the same port.
        mUi.emplace(server);
        mPage.emplace(*mUi, server);
    }
    ~LongDay() {
        mPage.reset();
        mUi.reset();
        testday::useClock();
        requestLimits() = {};
    }
    LongDay(const LongDay&) = delete;
    LongDay& operator=(const LongDay&) = delete;

    UiHarness& ui() { return *mUi; }
    SalesPage& page() { return *mPage; }

    // Real-time mode on, signed in, every figure on screen: where the day begins.
    [[nodiscard]] bool begin() {
        test::await(Preferences::set(DashKeys::TEMPO_REAL, true));
        return mUi->showLogin() && mPage->open() &&
               QTest::qWaitFor([this] { return mPage->everythingShown(); }, 30000);
    }

    // Lives the day through, then waits until the server is back and nothing is in flight; answers false
    // when the session ended or did not settle.
    [[nodiscard]] bool live(LongDayRecord& r) {
        const QPointer<SalesController> sales = mPage->sales();
        if (!sales)
            return false;
        const QObject scope;
        QObject::connect(sales, &SalesController::lastUpdateChanged, &scope, [&r] { ++r.ticks; });
        PassingMessages* messages = sales->dashboardsController()->messages();
        QObject::connect(messages, &PassingMessages::currentChanged, &scope, [&r, messages] {
            if (messages->text() == SalesController::outageText())
                ++r.outagesTold;
            else if (messages->text().startsWith(u"Exception"_qs))
                r.otherFailures.append(messages->text());
        });
        QObject::connect(sales, &SalesController::serverAwayChanged, &scope,
                         [&r, sales] { r.outagesSeen += sales->serverAway(); });

        const auto expire = [this, &r] {
            mServer.expireAllTokens();
            ++r.expiries;
        };
        // What happens, at which real millisecond of the day.
        const QList<std::pair<qint64, std::function<void()>>> events{
            {4000, expire},
            {9000, expire},
            {14000,
             [this, &r] {
                 r.refreshes += mServer.requestsTo(u"/api/v2/auth/refresh"_qs);
                 r.serverStoppedCleanly = mServer.stop() && r.serverStoppedCleanly;
             }},
            {17000,
             [this] {
                 mServer.startAgain();
             }},
            {21000, expire},
            {26000,
             [this] {
                 mServer.addFault({{u"path"_qs, u"/api/*"_qs}, {u"latency_ms"_qs, 60000}});
             }},
            {29000,
             [this] {
                 mServer.clearFaults();
             }},
            {33000, expire},
            {38000, expire},
        };

        QElapsedTimer day;
        day.start();
        qsizetype next = 0;
        bool warm = false;
        while (day.elapsed() < dayMs) {
            if (next < events.size() && day.elapsed() >= events[next].first)
                events[next++].second();
            if (!mPage->everythingShown() || !mPage->dashboard())
                ++r.missing;
            if (!warm && day.elapsed() >= 3000) {
                r.warm = settledMemory();
                warm = true;
            }
            if (day.elapsed() >= 1000 * (r.residentEachSecond.size() + 1))
                r.residentEachSecond.append(residentKiB());
            QTest::qWait(40);
        }
        if (!sales)
            return false;
        const bool settled =
            QTest::qWaitFor([&] { return !sales->serverAway() && sales->fetchesRunning() == 0; }, 10000);
        r.end = settledMemory();
        r.refreshes += mServer.requestsTo(u"/api/v2/auth/refresh"_qs);
        r.programMs = mStart.dateTime().msecsTo(Clock::now().dateTime());
        return settled;
    }

private:
    // Memory with the JavaScript garbage and the objects left for deletion gone, so that what is counted
    // is what the program holds.
    MemoryUse settledMemory() {
        mUi->engine().collectGarbage();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return MemoryUse::now();
    }

    ReferenceServer& mServer;
    MicroDateTime mStart;
    std::optional<UiHarness> mUi;
    std::optional<SalesPage> mPage;
};
