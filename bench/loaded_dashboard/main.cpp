// The dashboard signed in and settled, in a process of its own: its memory against a bare Qt Quick
// window started the same way in the same run, and the frames it draws during 10 s in which nothing
// changes (none: no animation, shimmer or timer should draw then). The parent runs each kind several
// times as child processes and prints the medians.
#include "../support/dashboard_probe.h"
#include "dashboard/dashboards_controller.h"
#include "dashboard/passing_messages.h"
#include "resident_memory.h"
#include "sales/sales_controller.h"
#include "ui_harness.h"

#include <QAbstractAnimation>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
constexpr int kIdleMs = 10000;

// The same bare window as bench/startup's, measured once it has drawn.
int runBare(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\nWindow { width: 1366; height: 820; visible: true; color: \"white\"\n"
                    "  Text { anchors.centerIn: parent; text: \"WEXO\" } }");
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [] {
            std::printf("memory %ld\n", residentKiB());
            std::fflush(stdout);
            QCoreApplication::exit(0);
        },
        Qt::SingleShotConnection);
    return QGuiApplication::exec();
}

// What keeps a render loop drawing with nothing changed: a running animation, which ticks every frame.
QString pathOf(QObject* o) {
    QStringList names;
    for (; o; o = o->parent()) {
        QString name = QString::fromLatin1(o->metaObject()->className());
        if (!o->objectName().isEmpty())
            name += u'"' + o->objectName() + u'"';
        if (auto* item = qobject_cast<QQuickItem*>(o))
            name += item->isVisible() ? u" (visible)"_qs : u" (hidden)"_qs;
        names.prepend(name);
    }
    return names.join(u" > "_qs);
}

void reportRunningAnimations(QQuickWindow* window) {
    QList<QObject*> all = window->findChildren<QObject*>();
    all += QCoreApplication::instance()->findChildren<QObject*>();
    for (QObject* o : all) {
        if (auto* a = qobject_cast<QAbstractAnimation*>(o); a && a->state() == QAbstractAnimation::Running)
            std::fprintf(stderr, "loaded_dashboard: running %s\n", qPrintable(pathOf(o)));
        else if (o->metaObject()->indexOfProperty("running") >= 0 && o->property("running").toBool() &&
                 QByteArray(o->metaObject()->className()).contains("Anim"))
            std::fprintf(stderr, "loaded_dashboard: running %s\n", qPrintable(pathOf(o)));
    }
}

bool settled(UiHarness& ui) {
    QQuickItem* page = bench::itemNamed(ui.window()->contentItem(), QStringLiteral("salesDashboard"));
    auto* sales = page ? page->property("salesController").value<SalesController*>() : nullptr;
    if (!sales || sales->updating() || sales->loadingMonthlyVariation() || !sales->headerValues())
        return false;
    for (const char* key : bench::kCards) {
        const bench::Card c = bench::card(ui.window(), key);
        if (!c.found() || c.feed->absent() || c.chart->skeleton() || c.chart->paintCount() == 0 ||
            c.chart->animationProgress() < 1.0)
            return false;
    }
    // Both bars: the dashboards' own messages and the window's.
    QQuickItem* main = bench::itemNamed(ui.window()->contentItem(), QStringLiteral("dashboardsMainPage"));
    auto* dashboards = main ? main->property("controller").value<DashboardsController*>() : nullptr;
    const auto quiet = [](const PassingMessages& m) {
        return !m.showing() && m.waitingCount() == 0;
    };
    return dashboards && quiet(*dashboards->messages()) && quiet(PassingMessages::window());
}

int runLoaded(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    prepareLook(app);
    ReferenceServer server;
    UiHarness ui(server);
    if (!ui.window())
        return 1;
    ui.window()->resize(1366, 820);
    if (!QTest::qWaitForWindowExposed(ui.window()))
        return 1;
    test::await(AuthController::instance().logIn(u"1"_qs, u"demo123"_qs, u"demo"_qs));
    // The passing messages leave by themselves; a loading one stays up to its own limit.
    if (!bench::waitFor([&] { return settled(ui); }, PassingMessages::loadingDurationMs + 20000)) {
        std::fprintf(stderr, "loaded_dashboard: the dashboard did not settle\n");
        return 1;
    }
    bench::pause(500); // the last frames of the settling
    const long kib = residentKiB();

    std::atomic<int> frames = 0;
    QElapsedTimer idle;
    idle.start();
    // On the error output, for whoever looks for what drew (e.g. with QT_LOGGING_RULES=qt.quick.dirty=true).
    std::fprintf(stderr, "loaded_dashboard: idle from here\n");
    QObject::connect(
        ui.window(), &QQuickWindow::frameSwapped, ui.window(),
        [&frames, &idle] {
            ++frames;
            std::fprintf(stderr, "loaded_dashboard: a frame drawn %lld ms into the idle\n", idle.elapsed());
        },
        Qt::DirectConnection);
    bench::pause(kIdleMs);
    if (frames > 0)
        reportRunningAnimations(ui.window());
    std::printf("memory %ld\nidle_frames %d\n", kib, frames.load());
    std::fflush(stdout);
    return 0;
}

struct Sample {
    long kib = 0;
    int idleFrames = 0;
};

Sample runChild(const QString& mode) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {mode});
    child.waitForFinished(120000);
    const QByteArray out = child.readAllStandardOutput();
    Sample s;
    for (const QByteArray& line : out.split('\n')) {
        if (line.startsWith("memory "))
            s.kib = line.mid(7).toLong();
        else if (line.startsWith("idle_frames "))
            s.idleFrames = line.mid(12).toInt();
    }
    // A child that never got there would make any ratio meaningless.
    if (child.exitCode() != 0 || s.kib == 0) {
        std::fprintf(stderr, "loaded_dashboard: the %s run failed\n", qPrintable(mode));
        std::exit(1);
    }
    return s;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}
} // namespace

int main(int argc, char** argv) {
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    // Off screen when there is no display to show the window on.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (mode == "--bare")
        return runBare(argc, argv);
    if (mode == "--loaded")
        return runLoaded(argc, argv);

    QCoreApplication app(argc, argv);
    constexpr int runs = 3;
    std::vector<double> bareKiB, loadedKiB;
    int idleFrames = 0;
    for (int i = 0; i < runs; ++i) {
        bareKiB.push_back(static_cast<double>(runChild(QStringLiteral("--bare")).kib));
        const Sample loaded = runChild(QStringLiteral("--loaded"));
        loadedKiB.push_back(static_cast<double>(loaded.kib));
        std::printf("loaded_dashboard: run %d: %d frames drawn in %d s of idle\n", i + 1, loaded.idleFrames,
                    kIdleMs / 1000);
        idleFrames = std::max(idleFrames, loaded.idleFrames);
    }
    const double ratio = median(loadedKiB) / median(bareKiB);
    std::printf(
        "loaded_dashboard: memory with the dashboard loaded %.0f KiB / %.0f KiB (bare window) = ratio %.2f "
        "(budget 1.5)\n",
        median(loadedKiB), median(bareKiB), ratio);
    std::printf("loaded_dashboard: frames drawn in %d s of an idle loaded dashboard: %d at most (budget 0)\n",
                kIdleMs / 1000, idleFrames);
    std::printf("BENCH memory_dashboard_loaded %.2f 1.5 RSS loaded and settled, over a bare window\n", ratio);
    std::printf("BENCH idle_frames_10s %d 0 frames drawn in 10 s of an idle loaded dashboard\n", idleFrames);
    return 0;
}
