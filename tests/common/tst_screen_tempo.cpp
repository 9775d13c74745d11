#include "common/screen.h"
#include "common/tempo.h"

#include <QTest>
#include <cmath>

class TestScreenTempo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void typeByWidth_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<Screen::Type>("expected");
        QTest::newRow("499.9") << 499.9 << Screen::phone;
        QTest::newRow("1") << 1.0 << Screen::phone;
        QTest::newRow("500.0 opens tablet") << 500.0 << Screen::tablet;
        QTest::newRow("500.1") << 500.1 << Screen::tablet;
        QTest::newRow("849.9") << 849.9 << Screen::tablet;
        QTest::newRow("850.0 opens medium desktop") << 850.0 << Screen::desktopMedium;
        QTest::newRow("1199.9") << 1199.9 << Screen::desktopMedium;
        QTest::newRow("1200.0 opens desktop") << 1200.0 << Screen::desktop;
        QTest::newRow("1200.1") << 1200.1 << Screen::desktop;
        QTest::newRow("3840") << 3840.0 << Screen::desktop;
        QTest::newRow("0, not laid out yet") << 0.0 << Screen::desktop;
        QTest::newRow("NaN") << std::nan("") << Screen::desktop;
    }
    void typeByWidth() {
        QFETCH(double, width);
        QFETCH(Screen::Type, expected);
        QCOMPARE(Screen::typeByWidth(width), expected);
        QCOMPARE(Screen::isPhone(width), expected == Screen::phone);
        QCOMPARE(Screen::isTablet(width), expected == Screen::tablet);
        QCOMPARE(Screen::isDesktopMedium(width), expected == Screen::desktopMedium);
    }

    void switchBy() {
        QCOMPARE(Screen::switchBy<int>(1300, 1, 2, 3), 1);
        QCOMPARE(Screen::switchBy<int>(1000, 1, 2, 3), 1);
        QCOMPARE(Screen::switchBy<int>(600, 1, 2, 3), 3);
        QCOMPARE(Screen::switchBy<int>(600, 1, 2), 1);
        QCOMPARE(Screen::switchBy<int>(400, 1, 2, 3), 2);
        QCOMPARE(Screen::switchBy<int>(400, 1, std::nullopt, 3), 1);
    }

    void swth() {
        const PerScreen<QString> defaultAndPhone{.defaultValue = u"d"_qs, .phone = u"p"_qs};
        QCOMPARE(Screen::swth(Screen::tablet, defaultAndPhone), u"d"_qs);
        QCOMPARE(Screen::swth(Screen::phone, defaultAndPhone), u"p"_qs);
        const PerScreen<int> perClass{.desktop = 1, .desktopMedium = 2, .tablet = 3};
        QCOMPARE(Screen::swth(Screen::desktopMedium, perClass), 2);
        QCOMPARE(Screen::swth(Screen::phone, perClass), std::nullopt);
    }

    void screenNames() {
        QCOMPARE(Screen::toString(Screen::desktopMedium), u"Screen.desktopMedium"_qs);
        QCOMPARE(Screen::bounds(Screen::tablet).above, 500.0);
        QCOMPARE(Screen::bounds(Screen::tablet).below, 850.0);
    }

    void tempoTexts_data() {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QStringList>(
            "expected"); // day, month, year, hour, minute, yearDay, dayHour, dayAndHour
        QTest::newRow("5 March 2024, 09:07")
            << QDateTime(QDate(2024, 3, 5), QTime(9, 7))
            << QStringList{u"05"_qs, u"03"_qs,         u"2024"_qs,  u"09"_qs,
                           u"07"_qs, u"05/03/2024"_qs, u"09:07"_qs, u"05/03/2024 09:07"_qs};
        QTest::newRow("midnight keeps its zeros")
            << QDateTime(QDate(2025, 1, 1), QTime(0, 0))
            << QStringList{u"01"_qs, u"01"_qs,         u"2025"_qs,  u"00"_qs,
                           u"00"_qs, u"01/01/2025"_qs, u"00:00"_qs, u"01/01/2025 00:00"_qs};
        QTest::newRow("UTC fields are not converted")
            << QDateTime(QDate(2024, 12, 31), QTime(23, 59), Qt::UTC)
            << QStringList{u"31"_qs, u"12"_qs,         u"2024"_qs,  u"23"_qs,
                           u"59"_qs, u"31/12/2024"_qs, u"23:59"_qs, u"31/12/2024 23:59"_qs};
    }
    void tempoTexts() {
        QFETCH(QDateTime, moment);
        QFETCH(QStringList, expected);
        const QStringList got{Tempo::day(moment),     Tempo::month(moment),     Tempo::year(moment),
                              Tempo::hour(moment),    Tempo::minute(moment),    Tempo::yearDay(moment),
                              Tempo::dayHour(moment), Tempo::dayAndHour(moment)};
        QCOMPARE(got, expected);
    }

    void monthNames() {
        QCOMPARE(Tempo::months().size(), 12);
        QCOMPARE(Tempo::months().first(), u"Janeiro"_qs);
        QCOMPARE(Tempo::months().at(2), u"Março"_qs);
        QCOMPARE(Tempo::months().last(), u"Dezembro"_qs);
    }
};

QTEST_GUILESS_MAIN(TestScreenTempo)
#include "tst_screen_tempo.moc"
