#pragma once

#include "common/micro_date_time.h"

#include <functional>

// The one source of "now", so that tests can stand on "the 17th at 10:00".
class Clock {
public:
    // The current local date-time, to the microsecond.
    static MicroDateTime now();

    static void setFixed(const MicroDateTime& moment);
    static void setSource(std::function<MicroDateTime()> source);
    static void reset();
};
