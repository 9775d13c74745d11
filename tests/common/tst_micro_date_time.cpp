#include "common/clock.h"
#include "common/micro_date_time.h"

#include <QScopeGuard>
#include <QTest>
#include <ctime>

class TestMicroDateTime : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        // Three hours behind UTC all year, without needing the time-zone database.
        qputenv("TZ", "<-03>3");
        tzset();
    }

    void wireText_data() {
        QTest::addColumn<MicroDateTime>("moment");
        QTest::addColumn<QString>("expected");
        QTest::newRow("local midnight to UTC")
            << MicroDateTime::local(2024, 10, 1).toUtc() << u"2024-10-01 03:00:00.000Z"_qs;
        QTest::newRow("microseconds give six digits")
            << MicroDateTime::local(2024, 10, 17, 14, 23, 45, 123, 456).toUtc()
            << u"2024-10-17 17:23:45.123456Z"_qs;
        QTest::newRow("zero microseconds give three")
            << MicroDateTime::local(2024, 10, 17, 14, 23, 45, 123).toUtc() << u"2024-10-17 17:23:45.123Z"_qs;
        QTest::newRow("small microsecond part is padded")
            << MicroDateTime::local(2024, 10, 17, 14, 23, 45, 0, 5).toUtc()
            << u"2024-10-17 17:23:45.000005Z"_qs;
        QTest::newRow("local value has no Z")
            << MicroDateTime::local(2024, 10, 17, 14, 23, 45, 123) << u"2024-10-17 14:23:45.123"_qs;
        QTest::newRow("crossing midnight into the next UTC day")
            << MicroDateTime::local(2024, 12, 31, 22, 0).toUtc() << u"2025-01-01 01:00:00.000Z"_qs;
        QTest::newRow("four-digit year")
            << MicroDateTime::local(987, 1, 2, 3, 4, 5) << u"0987-01-02 03:04:05.000"_qs;
    }
    void wireText() {
        QFETCH(MicroDateTime, moment);
        QFETCH(QString, expected);
        QCOMPARE(moment.toWireText(), expected);
    }

    void isoText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<MicroDateTime>("expected");
        QTest::newRow("date only is local midnight")
            << u"2024-10-01"_qs << true << MicroDateTime::local(2024, 10, 1);
        QTest::newRow("local with microseconds") << u"2024-10-17T14:23:45.123456"_qs << true
                                                 << MicroDateTime::local(2024, 10, 17, 14, 23, 45, 123, 456);
        QTest::newRow("space separator, no seconds")
            << u"2024-10-17 14:23"_qs << true << MicroDateTime::local(2024, 10, 17, 14, 23);
        QTest::newRow("UTC") << u"2024-10-17 17:23:45Z"_qs << true
                             << MicroDateTime::local(2024, 10, 17, 14, 23, 45);
        QTest::newRow("offset") << u"2024-10-17T19:23:45.5+02:00"_qs << true
                                << MicroDateTime::local(2024, 10, 17, 14, 23, 45, 500);
        QTest::newRow("fraction past microseconds is cut")
            << u"2024-10-17T14:23:45.1234569"_qs << true
            << MicroDateTime::local(2024, 10, 17, 14, 23, 45, 123, 456);
        QTest::newRow("month 13") << u"2024-13-01"_qs << false << MicroDateTime();
        QTest::newRow("hour 25") << u"2024-10-17T25:00"_qs << false << MicroDateTime();
        QTest::newRow("not a date") << u"ontem"_qs << false << MicroDateTime();
        QTest::newRow("empty") << QString() << false << MicroDateTime();
    }
    void isoText() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(MicroDateTime, expected);
        const auto parsed = MicroDateTime::fromIsoText(text);
        QCOMPARE(parsed.has_value(), valid);
        if (valid) {
            QCOMPARE(parsed->toMicrosecondsSinceEpoch(), expected.toMicrosecondsSinceEpoch());
            QCOMPARE(parsed->microsecond(), expected.microsecond());
        }
    }

    void beforeTheEpochKeepsAPositiveMicrosecond() {
        const auto m = MicroDateTime::fromMicrosecondsSinceEpoch(-1, Qt::UTC);
        QCOMPARE(m.toWireText(), u"1969-12-31 23:59:59.999999Z"_qs);
        QCOMPARE(m.toMicrosecondsSinceEpoch(), -1);
    }

    // A day's bounds where clocks change: a day of 23 or 25 hours, and one whose midnight never came.
    void aDayRunsFromItsFirstToItsLastInstant_data() {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QTime>("first");
        QTest::addColumn<int>("hours");
        QTest::newRow("Sao Paulo, midnight skipped")
            << QByteArray("America/Sao_Paulo") << QDate(2018, 11, 4) << QTime(1, 0) << 23;
        QTest::newRow("Sao Paulo, an hour twice")
            << QByteArray("America/Sao_Paulo") << QDate(2019, 2, 16) << QTime(0, 0) << 25;
        QTest::newRow("Berlin, summer time")
            << QByteArray("Europe/Berlin") << QDate(2026, 3, 29) << QTime(0, 0) << 23;
        QTest::newRow("Berlin, winter time")
            << QByteArray("Europe/Berlin") << QDate(2026, 10, 25) << QTime(0, 0) << 25;
        QTest::newRow("an ordinary day") << QByteArray("<-03>3") << QDate(2026, 12, 31) << QTime(0, 0) << 24;
    }
    void aDayRunsFromItsFirstToItsLastInstant() {
        QFETCH(QByteArray, zone);
        QFETCH(QDate, day);
        QFETCH(QTime, first);
        QFETCH(int, hours);
        qputenv("TZ", zone);
        tzset();
        const auto back = qScopeGuard([] {
            qputenv("TZ", "<-03>3");
            tzset();
        });
        const MicroDateTime noon = MicroDateTime::local(day.year(), day.month(), day.day(), 12);
        const MicroDateTime start = noon.startOfDay();
        const MicroDateTime end = noon.endOfDay();
        QCOMPARE(start.date(), day);
        QCOMPARE(start.dateTime().time(), first);
        QCOMPARE(end.date(), day);
        QCOMPARE(end.dateTime().time(), QTime(23, 59, 59, 999));
        QCOMPARE(end.microsecond(), 999);
        QCOMPARE(end.toMicrosecondsSinceEpoch() - start.toMicrosecondsSinceEpoch() + 1,
                 hours * 3'600'000'000LL);
    }

    void clockCanBeSetAndReset() {
        const auto fixed = MicroDateTime::local(2024, 10, 17, 10, 0);
        Clock::setFixed(fixed);
        QCOMPARE(Clock::now(), fixed);
        QCOMPARE(Clock::now().dateTime().timeSpec(), Qt::LocalTime);
        Clock::reset();
        const qint64 drift =
            Clock::now().toMicrosecondsSinceEpoch() - QDateTime::currentMSecsSinceEpoch() * 1000;
        QVERIFY(qAbs(drift) < 5'000'000);
    }
};

QTEST_GUILESS_MAIN(TestMicroDateTime)
#include "tst_micro_date_time.moc"
