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

} // namespace testday
