#include "await_task.h"
#include "ledger.h"
#include "pdf_tools.h"
#include "reference_server.h"
#include "sales/sales_controller.h"
#include "sales_page.h"
#include "session/preferences.h"
#include "test_day.h"
#include "ui_harness.h"

#include <QAccessible>
#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

// The days picked in the date filter are whole days: through the shipped window, against the reference
// server, the figures of a picked month are its bar in the monthly chart, and one past day is all of
// that day's orders, on screen and in the PDF report.
class TestPeriodDays : public QObject {
    Q_OBJECT
    std::unique_ptr<ReferenceServer> mServer;
    std::unique_ptr<UiHarness> mUi;
    std::unique_ptr<test::Ledger> mLedger;
    QTemporaryDir mOut;

    QQuickWindow* window() const { return mUi->window(); }
    SalesController* sales() const { return SalesPage(*mUi, *mServer).sales(); }
    QQuickItem* filter() const { return mUi->find("dateFilter"); }
    QObject* rangePicker() const { return filter()->property("rangePicker").value<QObject*>(); }
    QString focusedName() const {
        QQuickItem* item = window()->activeFocusItem();
        return item ? item->objectName() : u"<nothing>"_s;
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(window(), k, modifiers); }
    void type(const QString& text) {
        for (QChar c : text)
            QTest::keyClick(window(), c.toLatin1());
    }
    // Tab until `objectName` holds the focus; false when the chain comes round without it.
    bool tabTo(const QString& objectName) {
        for (int i = 0; i < 12; ++i) {
            if (focusedName() == objectName)
                return true;
            key(Qt::Key_Tab);
        }
        return false;
    }

    // As a user does it: the filter, Enter, the picker's typing mode, both days, Enter; then the load.
    void pick(const QString& first, const QString& last) {
        filter()->forceActiveFocus();
        QVERIFY(filter()->hasActiveFocus());
        key(Qt::Key_Return);
        QTRY_VERIFY(rangePicker()->property("opened").toBool());
        QVERIFY(tabTo(u"modeButton"_s));
        key(Qt::Key_Return);
        QCOMPARE(focusedName(), u"startField"_s);
        key(Qt::Key_A, Qt::ControlModifier);
        type(first);
        key(Qt::Key_Return);
        QCOMPARE(focusedName(), u"endField"_s);
        key(Qt::Key_A, Qt::ControlModifier);
        key(Qt::Key_Backspace);
        type(last);
        key(Qt::Key_Return);
        QTRY_VERIFY(!rangePicker()->property("opened").toBool());
        QTRY_VERIFY_WITH_TIMEOUT(SalesPage(*mUi, *mServer).loaded(), 20000);
        QCOMPARE(QAccessible::queryAccessibleInterface(filter())->text(QAccessible::Name),
                 u"De "_s + first + u" a "_s + last);
    }
    QVariant figure(const QString& title) const {
        for (const HeaderValue& v : *sales()->headerValues())
            if (v.title == title)
                return v.value;
        return {};
    }
    // The orders of the selected store whose local time begins with `prefix` ("2025-12", "2025-12-31"),
    // as the database holds them: count and reais.
    std::pair<qint64, double> ordersOf(const QString& prefix) const {
        const QList<QVariantList> rows = mLedger->rows(
            "SELECT COUNT(*), COALESCE(SUM(total), 0) FROM pedidos "
            "WHERE strftime('%Y-%m-%d', datahora / 1000, 'unixepoch', 'localtime') LIKE ?1 || '%' "
            "AND (?2 = 0 OR loja = ?2)",
            {prefix, sales()->dashboardsController()->store()});
        return {rows[0][0].toLongLong(), rows[0][1].toLongLong() / 100.0};
    }
private Q_SLOTS:
    void initTestCase() {
        mServer = std::make_unique<ReferenceServer>();
        mLedger = std::make_unique<test::Ledger>(mServer->dataFolder() + u"/demo.db"_s);
        mUi = std::make_unique<UiHarness>(*mServer);
        QVERIFY(mUi->showLogin());
        QVERIFY(SalesPage(*mUi, *mServer).signIn());
        // Nothing reloads on its own while figures are compared.
        test::await(sales()->setTimeToUpdate(QString::number(SalesController::maxTimeToUpdate)));
    }
    void cleanupTestCase() {
        mUi.reset();
        mServer.reset();
    }

    // December of last year, every store: the key figure is the December bar, to the cent.
    void aPickedMonthIsItsBarInTheMonthlyChart() {
        const int year = testday::now().date().year() - 1;
        pick(u"01/12/%1"_s.arg(year), u"31/12/%1"_s.arg(year));
        test::await(sales()->getMonthlyVariation(year));
        QVERIFY(sales()->monthlyVariation());
        double december = -1;
        for (const auto& [month, total] : *sales()->monthlyVariation())
            if (month == 11)
                december = total;
        QVERIFY(december > 0);
        QCOMPARE(std::round(figure(u"Vendas"_s).toDouble() * 100), std::round(december * 100));
        const auto [orders, total] = ordersOf(u"%1-12"_s.arg(year));
        QCOMPARE(figure(u"Pedidos"_s).toLongLong(), orders);
        QCOMPARE(std::round(total * 100), std::round(december * 100));
    }

    // The last day of a month and a day in the middle of one, each alone: all of that day's orders, on
    // screen and in the report.
    void onePastDayIsAllOfThatDay_data() {
        QTest::addColumn<QDate>("day");
        const int year = testday::now().date().year() - 1;
        QTest::newRow("New Year's Eve") << QDate(year, 12, 31);
        QTest::newRow("a day in the middle") << QDate(year, 6, 15);
    }
    void onePastDayIsAllOfThatDay() {
        QFETCH(QDate, day);
        const QString shown = day.toString(u"dd/MM/yyyy"_s);
        pick(shown, shown);
        const auto [orders, total] = ordersOf(day.toString(Qt::ISODate));
        QVERIFY(orders > 0);
        QCOMPARE(figure(u"Pedidos"_s).toLongLong(), orders);
        QCOMPARE(std::round(figure(u"Vendas"_s).toDouble() * 100), std::round(total * 100));
        QVERIFY(!sales()->productsData()->isEmpty());

        const QString text = SalesPage(*mUi, *mServer)
                                 .saveReport(mOut.filePath(u"dia-%1.pdf"_s.arg(day.toString(Qt::ISODate))));
        QVERIFY2(text.contains(u"Período: De "_s + shown + u" a "_s + shown), qPrintable(text.left(300)));
        for (const HeaderValue& v : *sales()->headerValues())
            QVERIFY2(text.contains(v.text()), qPrintable(v.title + u": "_s + v.text()));
        // The average tickets on paper name their year, as the card does.
        QCOMPARE(sales()->averageTicketYear(), day.year());
        QVERIFY(text.contains(u"Ticket Médio de %1"_s.arg(day.year())));
    }
};

QTEST_MAIN(TestPeriodDays)
#include "tst_period_days.moc"
