// A dashboard left on a wall screen in real-time mode, through the shipped window, on a compressed
// clock (a real second is a program minute, and a tick falls every program minute): across midnight
// the period turns to the new day, and across New Year the year list offers the new year and the
// average ticket follows the period's year.
#include "await_task.h"
#include "common/clock.h"
#include "sales_page.h"
#include "session/preferences.h"
#include "test_day.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <memory>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

class TestWallScreen : public QObject {
    Q_OBJECT
    // Its own data: the server stands after every moment the screen reaches, so that its tokens last
    // by the program's clock too.
    QTemporaryDir mData;
    std::unique_ptr<ReferenceServer> mServer;
    std::unique_ptr<UiHarness> mUi;
    std::unique_ptr<SalesPage> mPage;

    SalesController* sales() const { return mPage->sales(); }
    QString filterText() const {
        return QAccessible::queryAccessibleInterface(mUi->find("dateFilter"))->text(QAccessible::Name);
    }
    QString yearListFirstYear() const {
        return sales()->monthlyVariationOptionsList().value(1).toMap().value(u"text"_s).toString();
    }
    QString yearSelectorEntry(int index) const {
        QQuickItem* selector = itemsNamed(mUi->window()->contentItem(), u"yearSelector"_s).value(0);
        if (!selector)
            return u"<no year selector>"_s;
        QString text;
        QMetaObject::invokeMethod(selector, "textAt", Q_RETURN_ARG(QString, text), Q_ARG(int, index));
        return text;
    }
    QQuickItem* averageTicketCaption() const {
        return itemsNamed(mPage->card("average_ticket"), u"caption"_s).value(0);
    }
    qint64 ticketRequests(int year) const {
        return mServer->requestsUnder(u"/api/v1/sales/average_ticket/%1/"_s.arg(year));
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(mData.isValid());
        mServer = std::make_unique<ReferenceServer>(QStringList{u"--today"_s, u"2027-01-03T12:00:00"_s},
                                                    mData.path());
    }
    void cleanup() {
        if (mPage && mPage->sales())
            QTRY_VERIFY_WITH_TIMEOUT(mPage->sales()->fetchesRunning() == 0, 20000);
        mPage.reset();
        mUi.reset();
        testday::useClock();
        test::await(Preferences::set(DashKeys::TEMPO_REAL, false));
    }
    void cleanupTestCase() { QVERIFY(mServer->stop()); }

    void theScreenTurnsWithTheCalendar_data() {
        QTest::addColumn<MicroDateTime>("evening");
        QTest::addColumn<int>("ticketYearBefore");
        QTest::addColumn<int>("ticketYearAfter");
        QTest::addColumn<QString>("firstYearAfter");
        QTest::newRow("midnight") << MicroDateTime::local(2026, 11, 18, 23, 50) << 2025 << 2025 << u"2026"_s;
        QTest::newRow("New Year") << MicroDateTime::local(2026, 12, 31, 23, 50) << 2025 << 2026 << u"2027"_s;
    }
    void theScreenTurnsWithTheCalendar() {
        QFETCH(MicroDateTime, evening);
        QFETCH(int, ticketYearBefore);
        QFETCH(int, ticketYearAfter);
        QFETCH(QString, firstYearAfter);
        const qint64 startUs = evening.toMicrosecondsSinceEpoch();
        QElapsedTimer real;
        real.start();
        Clock::setSource([startUs, real] {
            return MicroDateTime::fromMicrosecondsSinceEpoch(startUs + real.nsecsElapsed() * 60 / 1000);
        });
        Clock::setMinute(1000ms);

        mUi = std::make_unique<UiHarness>(*mServer);
        mPage = std::make_unique<SalesPage>(*mUi, *mServer);
        QVERIFY(mUi->showLogin());
        test::await(Preferences::set(DashKeys::TEMPO_REAL, true));
        QVERIFY(mPage->open());
        QTRY_VERIFY_WITH_TIMEOUT(mPage->everythingShown(), 20000);
        const QDate eve = evening.date();
        QVERIFY2(Clock::now().date() == eve, "the page took more than ten program minutes to come");
        QCOMPARE(sales()->dashboardsController()->beginDate(), evening.startOfDay());
        QCOMPARE(filterText(), u"Desde "_s + eve.toString(u"dd/MM/yyyy"_s) + u" 00:00"_s);
        QCOMPARE(sales()->averageTicketYear(), ticketYearBefore);
        QCOMPARE(yearListFirstYear(), QString::number(eve.year()));
        QCOMPARE(yearSelectorEntry(1), QString::number(eve.year()));
        QCOMPARE(averageTicketCaption()->property("text").toString(),
                 u"Ticket Médio de %1"_s.arg(ticketYearBefore));
        const qint64 ticketsAfterBefore = ticketRequests(ticketYearAfter);

        // Past midnight, and a tick after it.
        const QDate next = eve.addDays(1);
        QTRY_VERIFY_WITH_TIMEOUT(sales()->dashboardsController()->beginDate().date() == next, 30000);
        QCOMPARE(sales()->dashboardsController()->beginDate(),
                 MicroDateTime::local(next.year(), next.month(), next.day()));
        QTRY_COMPARE_WITH_TIMEOUT(filterText(), u"Desde "_s + next.toString(u"dd/MM/yyyy"_s) + u" 00:00"_s,
                                  5000);
        QTRY_VERIFY_WITH_TIMEOUT(!sales()->updating() && sales()->fetchesRunning() == 0, 10000);
        QVERIFY(sales()->dashboardsController()->endDate().date() == next);
        QCOMPARE(yearListFirstYear(), firstYearAfter);
        QCOMPARE(yearSelectorEntry(1), firstYearAfter);
        QTRY_COMPARE_WITH_TIMEOUT(sales()->averageTicketYear(), ticketYearAfter, 10000);
        QCOMPARE(averageTicketCaption()->property("text").toString(),
                 u"Ticket Médio de %1"_s.arg(ticketYearAfter));
        QAccessibleInterface* card = QAccessible::queryAccessibleInterface(mPage->card("average_ticket"));
        QVERIFY(card->text(QAccessible::Description).contains(QString::number(ticketYearAfter)));
        // The tickets are asked for again exactly when their year moves.
        QCOMPARE(ticketRequests(ticketYearAfter) - ticketsAfterBefore,
                 ticketYearAfter != ticketYearBefore ? 1 : 0);
        // The tick stays quiet: no card lost its data on the way.
        QVERIFY(mPage->everythingShown());
    }
};

QTEST_MAIN(TestWallScreen)
#include "tst_wall_screen.moc"
