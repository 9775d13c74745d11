#pragma once

#include "common/micro_date_time.h"

#include <QProcessEnvironment>
#include <QString>

// The one day the whole suite stands on, whatever the machine's date: 18 November 2026 from 10:00 local
// time (WEXO_TEST_DAY in tests/CMakeLists.txt), running on with real elapsed time from the first call. The
// reference servers of the tests start their clocks on it too, so a test and its server agree on "now", "this
// year" and "the last 7 days".
namespace testday {

// The test day's current moment: 2026-11-18 10:00 local at the first call, plus the time since.
MicroDateTime now();
// Makes now() the program's Clock, with a real minute: where a test would reset the Clock, it comes
// back here. Every test program does this before its first line (test_day_clock.cpp).
void useClock();
// now() as the reference server's --today reads it (local, to the microsecond).
QString serverMoment();
// This program's environment for a program of ours it starts that reads the machine's clock
// (wexo-report): libfaketime starts that clock at now() and lets it run on.
QProcessEnvironment environment();

} // namespace testday
