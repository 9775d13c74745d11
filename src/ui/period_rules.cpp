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
