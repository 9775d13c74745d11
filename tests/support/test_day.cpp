#include "test_day.h"

#include "common/clock.h"

#include <QtGlobal>
#include <chrono>

namespace testday {

namespace {
const MicroDateTime& start() {
    static const MicroDateTime moment = [] {
        const auto day = MicroDateTime::fromIsoText(QStringLiteral(WEXO_TEST_DAY));
        if (!day || !day->isValid())
            qFatal("the test day %s is no local moment", WEXO_TEST_DAY);
        return *day;
    }();
    return moment;
}
} // namespace

MicroDateTime now() {
    // Steady, so that the day runs on evenly whatever the machine's clock does meanwhile.
    using Steady = std::chrono::steady_clock;
    static const Steady::time_point anchor = Steady::now();
    const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(Steady::now() - anchor);
    return MicroDateTime::fromMicrosecondsSinceEpoch(start().toMicrosecondsSinceEpoch() + elapsed.count());
}

void useClock() {
    Clock::reset();
    Clock::setSource(&now);
}

QString serverMoment() {
    const MicroDateTime moment = now();
    return moment.dateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) +
           QStringLiteral("%1").arg(moment.microsecond(), 3, 10, QLatin1Char('0'));
}

QProcessEnvironment environment() {
    const QString library = QStringLiteral(WEXO_FAKETIME_LIBRARY);
    if (library.isEmpty() || library.endsWith(QStringLiteral("-NOTFOUND")))
        qFatal("libfaketime is missing: scripts/deps.sh installs it");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString preload = env.value(QStringLiteral("LD_PRELOAD"));
    env.insert(QStringLiteral("LD_PRELOAD"), preload.isEmpty() ? library : library + u' ' + preload);
    // Whole seconds, the finest start libfaketime takes; the started program runs a few seconds.
    env.insert(QStringLiteral("FAKETIME"),
               u'@' + now().dateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    // Its monotonic clock moves alike and keeps the real pace; left real, Qt's threads were measured to
    // outlive the program now and then (LeakSanitizer reports them).
    env.remove(QStringLiteral("FAKETIME_DONT_FAKE_MONOTONIC"));
    // The sanitizers' runtime would otherwise refuse to come after the preloaded library.
    const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               (asan.isEmpty() ? QString() : asan + u':') + QStringLiteral("verify_asan_link_order=0"));
    return env;
}

} // namespace testday
