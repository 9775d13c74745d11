#pragma once

#include "common/micro_date_time.h"

#include <chrono>
#include <functional>

// The one source of "now", so that tests can stand on "the 17th at 10:00".
class Clock {
public:
    // The current local date-time, to the microsecond.
    static MicroDateTime now();

    static void setFixed(const MicroDateTime& moment);
    static void setSource(std::function<MicroDateTime()> source);
    // Resets the source and the minute.
    static void reset();

    // `count` minutes as the program's timers wait them. A test that compresses a day sets a shorter
    // minute beside a faster source.
    static std::chrono::milliseconds minutes(int count);
    static void setMinute(std::chrono::milliseconds length);
};
