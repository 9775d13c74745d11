#include "ui/period_rules.h"

#include "common/clock.h"
#include "dashboard/look_back.h"

bool PeriodRules::accepts(const QDateTime& start) const {
    return LookBack::allows(MicroDateTime(start));
}

QString PeriodRules::refusal() const {
    return LookBack::refusal();
}

QDateTime PeriodRules::now() const {
    return Clock::now().dateTime();
}

QDateTime PeriodRules::lastMoment(const QDateTime& day) const {
    const MicroDateTime now = Clock::now();
    const MicroDateTime local(day.toLocalTime());
    // Today is over only up to now; a QDateTime keeps the day's end to the millisecond, which is as
    // fine as the server stores an order's time.
    return (local.date() == now.date() ? now : local.endOfDay()).dateTime();
}
