// From Enter on the shipped login screen to the last of the six chart cards drawn with its data, while
// the reference server adds 200 ms to every request, against the floor of four round trips: sign-in,
// rights, stores, and the seven sales requests at once. Each round trip of the floor is the 200 ms plus
// the same round trip made without added latency through the program's own client in the same run
// (sign-in and rights by AuthController, stores by DashboardsController, the seven by SalesController).
//
// The server's password hash (Argon2id, slow on purpose) is in the floor: the floor's sign-in is a real one
// against the same server in the same run, so it holds one server-side hash, as each run's sign-in does, and
// the ratio measures the client, not the hash. The server's own sign-in time (plain HTTP, the hash and
// little else) is printed beside it, for a good and an unknown account.
//
// The window draws with the render loop Qt picks; the cards are looked at while the scene is synchronised
// (the GUI thread then waits), and the time is taken at the swap of the frame that drew the last one.
#include "../support/dashboard_probe.h"
#include "dashboard/dashboards_controller.h"
#include "dashboard/passing_messages.h"
#include "sales/sales_controller.h"
#include "ui_harness.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {
constexpr int kLatencyMs = 200;
constexpr int kRoundTrips = 4;

// WEXO_BENCH_TRACE=1: also when each request reached the server and where the event loop was held,
// at some cost to the figures.
bool tracing() {
    return qEnvironmentVariableIsSet("WEXO_BENCH_TRACE");
}

double msSince(const QElapsedTimer& clock) {
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// Follows the frames after Enter: a card counts as drawn with its data at the swap of the frame in which
// its chart painted again after its feed held data.
class Watch : public QObject {
public:
    explicit Watch(QQuickWindow* window)
        : mWindow(window) {
        connect(window, &QQuickWindow::afterAnimating, this, &Watch::beforeFrame, Qt::DirectConnection);
        connect(window, &QQuickWindow::beforeSynchronizing, this, &Watch::beforeSync, Qt::DirectConnection);
        connect(window, &QQuickWindow::afterSynchronizing, this, &Watch::lookForPaints, Qt::DirectConnection);
        connect(window, &QQuickWindow::frameSwapped, this, &Watch::swapped, Qt::DirectConnection);
        mClock.start();
        // The event loop held longer than a frame: whatever then arrives waits.
        connect(&mTick, &QTimer::timeout, this, [this] {
            const double now = msSince(mClock);
            if (now - mLastTickMs > 30)
                note("event loop held " + std::to_string(static_cast<int>(now - mLastTickMs)) +
                     " ms, until now");
            mLastTickMs = now;
        });
        if (tracing())
            mTick.start(5);
    }
    bool done() const { return mDoneMs >= 0; }
    double doneMs() const { return mDoneMs; }
    const QElapsedTimer& clock() const { return mClock; }
    // When each milestone was first seen, in ms after Enter.
    std::map<std::string, double> milestones;
    std::atomic<int> frames = 0;

private:
    struct State {
        int paintsWithData = -1; // the paint count when the data was first seen
        bool drawn = false;
    };
    // From the GUI thread and the render thread.
    void note(const std::string& what) {
        const std::lock_guard lock(mNotes);
        milestones.try_emplace(what, msSince(mClock));
    }

    void beforeFrame() {
        mFrameStartMs = msSince(mClock);
        followControllers();
        if (mWindow->findChild<QQuickItem*>(QStringLiteral("app")))
            note("pages shown");
        if (bench::itemNamed(mWindow->contentItem(), QStringLiteral("salesDashboard")))
            note("sales page shown");
        for (size_t i = 0; i < bench::kCards.size(); ++i) {
            const bench::Card c = bench::card(mWindow, bench::kCards[i]);
            if (!c.found())
                continue;
            note(std::string("card ") + bench::kCards[i]);
            if (!c.feed->absent())
                note(std::string("data ") + bench::kCards[i]);
        }
    }
    // Before the items hand their content to the render thread (which is when a chart paints).
    void beforeSync() {
        for (size_t i = 0; i < bench::kCards.size(); ++i) {
            const bench::Card c = bench::card(mWindow, bench::kCards[i]);
            if (c.found() && mState[i].paintsWithData < 0 && !c.feed->absent())
                mState[i].paintsWithData = c.chart->paintCount();
        }
    }
    // After the sync (a chart item painted into its texture) and at the swap (the software renderer
    // paints while it renders).
    bool lookForPaints() {
        bool all = true;
        for (size_t i = 0; i < bench::kCards.size(); ++i) {
            const bench::Card c = bench::card(mWindow, bench::kCards[i]);
            State& s = mState[i];
            if (!s.drawn && c.found() && s.paintsWithData >= 0 && c.chart->paintCount() > s.paintsWithData &&
                !c.chart->skeleton() && c.chart->isVisible()) {
                s.drawn = true;
                note(std::string("drawn ") + bench::kCards[i]);
            }
            all = all && s.drawn;
        }
        return all;
    }
    void followControllers() {
        if (!mDashboards) {
            QQuickItem* page = bench::itemNamed(mWindow->contentItem(), QStringLiteral("dashboardsMainPage"));
            mDashboards = page ? page->property("controller").value<DashboardsController*>() : nullptr;
            if (mDashboards)
                connect(mDashboards, &DashboardsController::storesChanged, this,
                        [this] { note("stores arrived"); });
        }
        if (!mSales) {
            QQuickItem* page = bench::itemNamed(mWindow->contentItem(), QStringLiteral("salesDashboard"));
            mSales = page ? page->property("salesController").value<SalesController*>() : nullptr;
            if (mSales)
                connect(mSales, &SalesController::contextChanged, this,
                        [this] { note("sales requests sent"); });
        }
    }
    void swapped() {
        ++frames;
        const double now = msSince(mClock);
        // Frames long enough to hold back what waits for them.
        if (now - mFrameStartMs > 25)
            note("frame of " + std::to_string(static_cast<int>(now - mFrameStartMs)) + " ms ends (" +
                 std::to_string(frames) + ")");
        if (lookForPaints() && mDoneMs < 0)
            mDoneMs = msSince(mClock);
    }

    QQuickWindow* mWindow;
    QPointer<DashboardsController> mDashboards;
    QPointer<SalesController> mSales;
    std::atomic<double> mFrameStartMs = 0;
    std::mutex mNotes;
    QTimer mTick;
    double mLastTickMs = 0;
    QElapsedTimer mClock;
    std::array<State, bench::kCards.size()> mState{};
    std::atomic<double> mDoneMs = -1;
};

// When each request reached the server: its counters, read every few milliseconds from a thread of
// their own (the control endpoint answers without the added latency).
class Arrivals {
public:
    Arrivals(const QString& baseUrl, const test::Headers& control, const QElapsedTimer& clock) {
        mThread.reset(QThread::create([this, baseUrl, control, &clock] {
            test::Http http;
            while (!mStop) {
                const QJsonObject routes = http.get(baseUrl + u"/control/counters"_qs, control)
                                               .json()
                                               .object()
                                               .value(u"routes"_qs)
                                               .toObject();
                const double at = msSince(clock);
                for (auto it = routes.begin(); it != routes.end(); ++it)
                    for (qint64 n = mSeen.value(it.key()); n < it.value().toInteger(); ++n)
                        mAt.emplace_back(at, "request " + std::to_string(n + 1) +
                                                 " at the server: " + it.key().toStdString());
                for (auto it = routes.begin(); it != routes.end(); ++it)
                    mSeen[it.key()] = it.value().toInteger();
                QThread::msleep(3);
            }
        }));
        mThread->start();
    }
    // Stops the polling and answers what it saw.
    std::vector<std::pair<double, std::string>> finish() {
        mStop = true;
        mThread->wait();
        return mAt;
    }

private:
    std::unique_ptr<QThread> mThread;
    std::atomic<bool> mStop = false;
    QMap<QString, qint64> mSeen;
    std::vector<std::pair<double, std::string>> mAt;
};

QQuickItem* field(UiHarness& ui, const char* name) {
    auto* wrapper = ui.find(name);
    return wrapper ? wrapper->property("field").value<QQuickItem*>() : nullptr;
}

SalesController* sales(UiHarness& ui) {
    QQuickItem* page = bench::itemNamed(ui.window()->contentItem(), QStringLiteral("salesDashboard"));
    return page ? page->property("salesController").value<SalesController*>() : nullptr;
}

QJsonObject routeCounts(ReferenceServer& server) {
    return server.request("GET", QStringLiteral("/control/counters"))
        .json()
        .object()
        .value(u"routes"_qs)
        .toObject();
}

struct Run {
    double ms = 0;
    std::map<std::string, double> milestones;
    QJsonObject requests;
};

// Types into the login fields, presses Enter in "Banco de Dados" and waits for the six cards.
Run signInByKeyboard(UiHarness& ui, ReferenceServer& server) {
    if (!bench::waitFor([&] { return ui.find("login") && field(ui, "banco"); }, 20000))
        qFatal("the login screen did not come");
    field(ui, "matricula")->setProperty("text", u"1"_qs);
    field(ui, "senha")->setProperty("text", u"demo123"_qs);
    field(ui, "banco")->setProperty("text", u"demo"_qs);
    field(ui, "banco")->forceActiveFocus();
    QCoreApplication::processEvents();
    server.resetCounters();

    Watch watch(ui.window());
    std::optional<Arrivals> arrivals;
    if (tracing())
        arrivals.emplace(server.baseUrl(), server.controlHeaders(), watch.clock());
    QTest::keyClick(ui.window(), Qt::Key_Return);
    if (!bench::waitFor([&] { return watch.done(); }, 30000)) {
        for (const auto& [what, at] : watch.milestones)
            std::fprintf(stderr, "  %8.1f ms  %s\n", at, what.c_str());
        qFatal("the dashboard did not fill");
    }
    Run run{watch.doneMs(), watch.milestones, {}};
    // Where Enter falls on the monotonic clock, to line the milestones up with a profiler's samples.
    if (tracing())
        std::printf("sign_in: Enter at %.3f ms of the monotonic clock\n",
                    static_cast<double>(watch.clock().msecsSinceReference()));
    if (arrivals)
        for (auto& [at, what] : arrivals->finish())
            run.milestones.try_emplace(what, at);
    // Settle before the next round: nothing in flight, no message left.
    bench::waitFor([&] { return sales(ui) && !sales(ui)->updating(); }, 20000);
    run.requests = routeCounts(server);
    return run;
}

void signOut(UiHarness& ui) {
    test::await(AuthController::instance().logOut());
    PassingMessages::window().clearAll();
    if (!bench::waitFor([&] { return ui.find("login") != nullptr; }, 20000))
        qFatal("sign-out did not come back to the login");
    bench::pause(kLatencyMs + 100); // the revocation in flight lands before the next sign-in
}

template <class Work> double bestMs(int rounds, Work work) {
    double best = 1e300;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer clock;
        clock.start();
        work();
        best = std::min(best, msSince(clock));
    }
    return best;
}

struct Floor {
    double signInAndRightsMs = 0;
    double serverSignInMs = 0; // within signInAndRightsMs
    double unknownAccountMs = 0;
    double storesMs = 0;
    double salesMs = 0;
    double total() const { return kRoundTrips * kLatencyMs + signInAndRightsMs + storesMs + salesMs; }
};

// The four round trips without added latency, through the program's own client.
Floor measureFloor(ReferenceServer& server, const QString& profile) {
    PreferenceUtils::close();
    PreferenceUtils::initAt(profile);
    PreferenceUtils::setString(Settings::ip, server.host());
    PreferenceUtils::setString(Settings::port, server.port());
    AuthController::setSecretsInMemory(true);
    Floor floor;
    floor.signInAndRightsMs =
        bestMs(3, [] { test::await(AuthController::instance().logIn(u"1"_qs, u"demo123"_qs, u"demo"_qs)); });
    // The server alone: a sign-in by plain HTTP, a good account and (not in the floor) an unknown one.
    test::Http http;
    const auto serverSignIn = [&](const char* matr, const char* senha, int expected) {
        const QByteArray body =
            QJsonDocument(QJsonObject{{u"matr"_qs, QLatin1String(matr)}, {u"senha"_qs, QLatin1String(senha)}})
                .toJson(QJsonDocument::Compact);
        const int status = http.post(server.baseUrl() + u"/api/v2/auth"_qs,
                                     {{"Content-Type", "application/json"}, {"WEXO-BD", "demo"}}, body)
                               .status;
        if (status != expected)
            qFatal("the server's sign-in answered %d", status);
    };
    floor.serverSignInMs = bestMs(3, [&] { serverSignIn("1", "demo123", 200); });
    floor.unknownAccountMs = bestMs(3, [&] { serverSignIn("4242", "demo123", 401); });
    floor.storesMs = bestMs(3, [] {
        DashboardsController dashboards;
        test::await(dashboards.storesLoaded());
    });
    DashboardsController dashboards;
    test::await(dashboards.storesLoaded());
    SalesController salesController(&dashboards);
    PageHandle page;
    floor.salesMs = bestMs(3, [&] { test::await(salesController.getInitialData(&page, true)); });
    if (!salesController.headerValues() || !salesController.productsData())
        qFatal("the sales load failed");
    AuthController::destroyInstance();
    PreferenceUtils::close();
    return floor;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
} // namespace

int main(int argc, char** argv) {
    // Off screen when there is no display to show the window on.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    prepareLook(app);
    constexpr int runs = 5;
    // One thread per request, so that the server's own work does not queue behind the latency.
    ReferenceServer server({QStringLiteral("--threads"), QStringLiteral("8")});

    std::vector<Run> done;
    {
        UiHarness ui(server);
        if (!ui.window())
            qFatal("the shipped root did not load");
        ui.window()->resize(1366, 820);
        if (!QTest::qWaitForWindowExposed(ui.window()))
            qFatal("the window was not shown");
        server.addFault(
            {{QStringLiteral("path"), QStringLiteral("*")}, {QStringLiteral("latency_ms"), kLatencyMs}});
        for (int i = 0; i < runs; ++i) {
            done.push_back(signInByKeyboard(ui, server));
            signOut(ui);
        }
        server.clearFaults();
    }
    QTemporaryDir profile;
    const Floor floor = measureFloor(server, profile.filePath(QStringLiteral("preferences.json")));

    std::printf("sign_in: floor %.1f ms = %d x %d ms + sign-in and rights %.1f ms + stores %.1f ms + seven "
                "sales requests %.1f ms (each without added latency)\n",
                floor.total(), kRoundTrips, kLatencyMs, floor.signInAndRightsMs, floor.storesMs,
                floor.salesMs);
    std::printf(
        "sign_in: the floor's sign-in holds the server's one password hash: its sign-in alone takes %.1f ms "
        "(an unknown account %.1f ms), measured in this run\n",
        floor.serverSignInMs, floor.unknownAccountMs);
    std::vector<double> times;
    for (size_t i = 0; i < done.size(); ++i) {
        times.push_back(done[i].ms);
        std::printf("sign_in: run %zu%s: Enter to the six cards drawn %.1f ms, ratio %.2f\n", i + 1,
                    i == 0 ? " (first in the process)" : "", done[i].ms, done[i].ms / floor.total());
    }
    // Where the time of the last run went, for whoever looks into a ratio above its budget.
    const Run& last = done.back();
    std::vector<std::pair<double, std::string>> byTime;
    for (const auto& [what, at] : last.milestones)
        byTime.emplace_back(at, what);
    std::sort(byTime.begin(), byTime.end());
    std::printf("sign_in: run %zu, first seen after Enter:\n", done.size());
    for (const auto& [at, what] : byTime)
        std::printf("  %8.1f ms  %s\n", at, what.c_str());
    std::printf("  requests: %s\n", QJsonDocument(last.requests).toJson(QJsonDocument::Compact).constData());
    const double ratio = median(times) / floor.total();
    std::printf("sign_in: median of %d runs %.1f ms over the floor %.1f ms = ratio %.2f (budget 1.25)\n",
                runs, median(times), floor.total(), ratio);
    std::printf("BENCH sign_in_to_dashboard %.2f 1.25 Enter to six cards drawn, over four round trips\n",
                ratio);
    return 0;
}
