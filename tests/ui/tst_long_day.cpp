// A working day on the shop's screen, compressed (tests/support/long_day.h): the manager stays signed
// in, the figures never leave the screen, each outage is told at most once, and memory stays flat. Under
// AddressSanitizer that is the live heap: the sanitizer's quarantine and its record of allocation stacks
// grow the resident set whatever the program keeps, so the resident set is bench/long_day's, in Release.
#include "long_day.h"
#include "session/http_client.h"

#include <memory>

class TestLongDay : public QObject {
    Q_OBJECT
    std::unique_ptr<ReferenceServer> mServer;

private Q_SLOTS:
    void initTestCase() { mServer = std::make_unique<ReferenceServer>(); }
    void cleanupTestCase() {
        HttpClient::abortAll();
        if (mServer)
            QVERIFY(mServer->stop());
    }

    void aDayOnTheWall() {
        LongDay day(*mServer);
        QVERIFY(day.begin());
        LongDayRecord r;
        QVERIFY2(day.live(r), "the session ended, or the page did not settle after the day");

        qInfo("%d ticks over %.1f program hours; resident %ld KiB after 3 s, %ld KiB at the end; live heap "
              "%ld KiB after 3 s, %ld KiB at the end",
              r.ticks, double(r.programMs) / 3.6e6, r.warm.residentKiB, r.end.residentKiB, r.warm.liveHeapKiB,
              r.end.liveHeapKiB);
        QVERIFY2(r.ticks > 60, qPrintable(QString::number(r.ticks)));
        QVERIFY(r.programMs >= 3 * 3600 * 1000);
        QVERIFY(day.page().dashboard() && !day.ui().find("login"));
        QCOMPARE(r.missing, 0);
        QVERIFY(r.serverStoppedCleanly);
        QCOMPARE(r.expiries, 5);
        QCOMPARE(r.refreshes, qint64(r.expiries));
        // Both outages were met, and each was told once at most.
        QCOMPARE(r.outagesSeen, 2);
        QVERIFY2(r.outagesTold >= 1 && r.outagesTold <= r.outagesSeen,
                 qPrintable(QString::number(r.outagesTold)));
        QVERIFY2(r.otherFailures.isEmpty(), qPrintable(r.otherFailures.join(u" | "_qs)));
        QVERIFY(day.page().everythingShown());
        // What the program holds: the live heap under AddressSanitizer, the resident set without it.
        if (r.warm.liveHeapKiB >= 0)
            QVERIFY2(r.end.liveHeapKiB <= r.warm.liveHeapKiB * 1.10, "the live heap grew by more than 10 %");
        else
            QVERIFY2(r.end.residentKiB <= r.warm.residentKiB * 1.10,
                     "the resident set grew by more than 10 %");
    }
};

QTEST_MAIN(TestLongDay)
#include "tst_long_day.moc"
