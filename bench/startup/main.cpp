// Start to first frame of the login screen, and the memory then, each against a bare Qt Quick window
// started the same way in the same run. The parent runs each kind several times as child processes and
// prints the ratio of the medians.
#include "resident_memory.h"
#include "session/auth_controller.h"
#include "ui/register_ui.h"

#include <QCoro/QCoroTask>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {
// The monotonic clock, which the parent and its children share.
qint64 monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<qint64>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// WEXO_BENCH_TRACE=1: the login child also tells when each step of its start ended.
void mark(const char* step) {
    static const bool on = qEnvironmentVariableIsSet("WEXO_BENCH_TRACE");
    if (on)
        std::fprintf(stderr, "mark %lld %s\n", static_cast<long long>(monotonicNs()), step);
}

// Prints when the first frame was shown and the memory then, and leaves.
void reportFirstFrame(QQuickWindow* window) {
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [] {
            mark("frame");
            std::printf("frame %lld %ld\n", static_cast<long long>(monotonicNs()), residentKiB());
            std::fflush(stdout);
            QCoreApplication::exit(0);
        },
        Qt::SingleShotConnection);
}

int runBare(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\nWindow { width: 1024; height: 768; visible: true; color: \"white\"\n"
                    "  Text { anchors.centerIn: parent; text: \"WEXO\" } }");
    reportFirstFrame(qobject_cast<QQuickWindow*>(engine.rootObjects().value(0)));
    return QGuiApplication::exec();
}

QCoro::Task<void> startLogin(QGuiApplication& app, QQmlApplicationEngine& engine) {
    co_await startShippedWindow(app, engine);
    mark("load");
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    if (!window) {
        QCoreApplication::exit(1);
        co_return;
    }
    window->resize(1024, 768);
    // The login screen appears once the session has said nobody is signed in.
    QObject::connect(
        window, &QQuickWindow::afterAnimating, window,
        [window] {
            if (window->findChild<QQuickItem*>(QStringLiteral("login"))) {
                mark("login shown");
                reportFirstFrame(window);
            }
        },
        Qt::SingleShotConnection);
}

int runLogin(int argc, char** argv) {
    mark("main");
    QGuiApplication app(argc, argv);
    mark("QGuiApplication");
    AuthController::setSecretsInMemory(true);
    QQmlApplicationEngine engine;
    startLogin(app, engine);
    return QGuiApplication::exec();
}

struct Sample {
    double ms;     // start to first frame
    double exitMs; // start to the process's end, which adds its teardown
    long kib;
};

// From the moment the child is started to its first frame (not to its exit: tearing down is no part
// of showing the window).
Sample runChild(const QString& mode, const QString& platform) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    child.setProcessEnvironment(env);
    const qint64 startNs = monotonicNs();
    child.start(QCoreApplication::applicationFilePath(), {mode});
    child.waitForFinished(60000);
    const double exitMs = static_cast<double>(monotonicNs() - startNs) / 1e6;
    const QByteArray out = child.readAllStandardOutput();
    const qsizetype at = out.indexOf("frame ");
    // A child that never drew would make any ratio meaningless.
    if (at < 0) {
        std::fprintf(stderr, "startup: the %s run on %s drew no frame\n", qPrintable(mode),
                     qPrintable(platform));
        std::exit(1);
    }
    const QList<QByteArray> fields = out.mid(at + 6).trimmed().split(' ');
    return {static_cast<double>(fields.value(0).toLongLong() - startNs) / 1e6, exitMs,
            fields.value(1).toLong()};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Runs each kind on `platform` and prints the ratios; the display's figures keep the plain names.
void measure(const QString& platform) {
    // Enough runs that the medians stand still on a shared machine (each run is a fraction of a second).
    constexpr int runs = 15;
    std::vector<double> bareMs, loginMs, bareExitMs, loginExitMs, bareKiB, loginKiB;
    for (int i = 0; i < runs; ++i) {
        const Sample bare = runChild(QStringLiteral("--bare"), platform);
        const Sample login = runChild(QStringLiteral("--login"), platform);
        bareMs.push_back(bare.ms);
        loginMs.push_back(login.ms);
        bareExitMs.push_back(bare.exitMs);
        loginExitMs.push_back(login.exitMs);
        bareKiB.push_back(static_cast<double>(bare.kib));
        loginKiB.push_back(static_cast<double>(login.kib));
    }
    const QByteArray on = platform.toUtf8();
    const QByteArray suffix = platform == u"offscreen"_qs ? QByteArray("_offscreen") : QByteArray();
    std::printf(
        "startup (%s): first frame %.0f ms (login) / %.0f ms (bare window) = ratio %.2f (budget 1.3)\n",
        on.constData(), median(loginMs), median(bareMs), median(loginMs) / median(bareMs));
    std::printf(
        "startup (%s): start to exit, for reference %.0f ms (login) / %.0f ms (bare window) = ratio %.2f\n",
        on.constData(), median(loginExitMs), median(bareExitMs), median(loginExitMs) / median(bareExitMs));
    std::printf("startup (%s): memory at first frame %.0f KiB / %.0f KiB = ratio %.2f (budget 1.5)\n",
                on.constData(), median(loginKiB), median(bareKiB), median(loginKiB) / median(bareKiB));
    std::printf(
        "BENCH first_frame_login%s %.2f 1.3 start to the login's first frame, over a bare window (%s)\n",
        suffix.constData(), median(loginMs) / median(bareMs), on.constData());
    std::printf("BENCH memory_login%s %.2f 1.5 RSS at the login's first frame, over a bare window (%s)\n",
                suffix.constData(), median(loginKiB) / median(bareKiB), on.constData());
}
} // namespace

int main(int argc, char** argv) {
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "--bare")
        return runBare(argc, argv);
    if (mode == "--login")
        return runLogin(argc, argv);

    QCoreApplication app(argc, argv);
    QTemporaryDir profile;
    qputenv("XDG_CONFIG_HOME", profile.path().toUtf8());
    // The software platform always; the display's too when there is one (Xvfb under scripts/bench).
    const QString inherited = qEnvironmentVariable("QT_QPA_PLATFORM");
    std::vector<QString> platforms{QStringLiteral("offscreen")};
    if (inherited != u"offscreen"_qs &&
        (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")))
        platforms.push_back(inherited.isEmpty()
                                ? (qEnvironmentVariableIsEmpty("DISPLAY") ? u"wayland"_qs : u"xcb"_qs)
                                : inherited);
    for (const QString& platform : platforms)
        measure(platform);
    return 0;
}
