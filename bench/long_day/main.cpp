// The compressed working day of tst_long_day (tests/support/long_day.h) in Release: the resident set once
// the day is over and nothing is in flight, over the one 3 s into it. The test runs under
// AddressSanitizer, whose quarantine and record of allocation stacks grow the resident set whatever the
// program keeps; here only the program's own memory is counted. As in the test, the window draws off
// screen with the software scene graph, and the reference server runs in a process of its own.
#include "long_day.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    ReferenceServer server;
    LongDayRecord r;
    {
        LongDay day(server);
        if (!day.begin() || !day.live(r)) {
            std::fprintf(stderr, "long_day: the day did not run through (signed out or never settled)\n");
            return 1;
        }
    }
    if (r.warm.residentKiB <= 0) {
        std::fprintf(stderr, "long_day: no resident set to read\n");
        return 1;
    }
    QStringList curve;
    for (const long kib : r.residentEachSecond)
        curve.append(QString::number(kib / 1024));
    std::printf("long_day: %d ticks over %.1f program hours, %d expiries, %d outages; figures missing at %d "
                "looks\n",
                r.ticks, double(r.programMs) / 3.6e6, r.expiries, r.outagesSeen, r.missing);
    std::printf("long_day: resident MiB each second: %s\n", qPrintable(curve.join(u' ')));
    const double ratio = double(r.end.residentKiB) / double(r.warm.residentKiB);
    std::printf(
        "long_day: resident %ld KiB at the end / %ld KiB 3 s into the day = ratio %.3f (budget 1.10)\n",
        r.end.residentKiB, r.warm.residentKiB, ratio);
    std::printf("BENCH memory_long_day %.3f 1.10 RSS after a compressed working day, over 3 s into it\n",
                ratio);
    return 0;
}
