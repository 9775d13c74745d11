// The date filter and our pickers as a keyboard user meets them: a period chosen by arrows and Enter, a
// cancel that calls nothing, months by PageUp/PageDown, typed dates, the 1900–2100 bounds, the time
// dial, the real-time start, the look-back limit and what a screen reader is told. Runs west of UTC
// (America/Sao_Paulo), where a day read from an instant at UTC midnight is the evening before.
#include "await_task.h"
#include "common/clock.h"
#include "dashboard/passing_messages.h"
#include "session/auth_controller.h"
#include "session/initializers.h"
#include "session/preference_utils.h"
#include "ui/register_ui.h"

#include <QAccessible>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {
// The result is in the process's local time zone, so local(2024, 10, 1) is 03:00 UTC when run in
// São Paulo. With the defaults it is the day's local midnight, which is what the filter is
// expected to report as the start of a range.
QDateTime local(int y, int m, int d, int h = 0, int min = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

// Where a range whose last day is `day` ends: its last millisecond.
QDateTime endOf(const QDate& day) {
    // The last millisecond counts because the tests compare QDateTime values exactly: an end of
    // 23:59:59.000, or midnight of the next day, would fail.
    return QDateTime(day, QTime(23, 59, 59, 999));
}

// The dashboards controller as the filter reads it: the period, the mode and the passing messages.
constexpr auto filterPage = R"(
import QtQuick
import Wexo.Ui
Item {
    anchors.fill: parent
    property alias filter: filter
    readonly property var textStyles: Theme.text
    QtObject {
        id: dashboards
        objectName: "dashboards"
        property date beginDate
        property date endDate
        property bool usarConsultaEmTempoReal: false
        property var messages: null
    }
    DateFilter {
        id: filter
        x: 20
        y: 20
        controller: dashboards
    }
}
)";
} // namespace

// Runs the date filter in a real window and drives it with simulated keys and clicks, then checks
// the signals, properties and accessible texts that come out. init() builds a new engine, window
// and page for each test and each data row, and cleanup() takes them down. The stored settings,
// the fixed clock and the message object outlive a single test, so init() sets them back first.
// Most tests set the period on the stand-alone `dashboards` object, open a picker, make a choice
// and count the filter's `change` signals.
class TestPickers : public QObject {
    Q_OBJECT
    QTemporaryDir mProfile;
    // Engine, window and page are declared in the order they depend on each other. Members are
    // destroyed in reverse, so the page would go before the window that shows it and the engine
    // that runs its bindings, the same order cleanup() uses.
    std::unique_ptr<QQmlEngine> mEngine;
    std::unique_ptr<QQuickWindow> mWindow;
    std::unique_ptr<QQuickItem> mPage;
    // One object serves all the tests, and each new page gets a pointer to it. Text left by one
    // test would be seen by the next if init() did not clear it.
    PassingMessages mMessages;

    // Goes through the page's `filter` alias, because a QML id cannot be looked up from C++.
    QQuickItem* filter() const { return mPage->property("filter").value<QQuickItem*>(); }
    QObject* dashboards() const { return mPage->findChild<QObject*>(QStringLiteral("dashboards")); }
    // The name must be that of a property of the filter which holds a picker. Any other name gives
    // a null pointer, and the helpers below go on to dereference it.
    QObject* picker(const char* name) const { return filter()->property(name).value<QObject*>(); }
    // Items of a picker are the popup's objects or, for delegates, children of its item on the overlay.
    QQuickItem* inPicker(const char* pickerName, const QString& objectName) const {
        // findChild() follows QObject parents, which is not enough for delegates such as the day
        // cells: they hang in the visual tree only. The second search starts at the content item's
        // parent rather than the content item, so that siblings of the content are covered too.
        // The result is null when neither search finds the name.
        QObject* popup = picker(pickerName);
        if (auto* item = popup->findChild<QQuickItem*>(objectName))
            return item;
        return findItem(popup->property("contentItem").value<QQuickItem*>()->parentItem(), objectName);
    }
    // Depth first, testing a child before its descendants. `under` itself is not tested. With
    // duplicate names the first one met wins.
    static QQuickItem* findItem(QQuickItem* under, const QString& objectName) {
        for (QQuickItem* child : under->childItems()) {
            if (child->objectName() == objectName)
                return child;
            if (auto* found = findItem(child, objectName))
                return found;
        }
        return nullptr;
    }
    QQuickItem* focused() const { return mWindow->activeFocusItem(); }
    // The placeholder makes a failed QCOMPARE readable when nothing has focus, and spares callers
    // a null check. An item without an objectName gives an empty string instead.
    QString focusedName() const { return focused() ? focused()->objectName() : u"<nothing>"_qs; }
    // A count of zero sends nothing, which aRangeStartingTooFarBackCallsNothing() uses to stay on
    // the day it starts from.
    void key(Qt::Key k, int times = 1) {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(mWindow.get(), k);
    }
    // Each character is sent as a Latin-1 key click, so this suits digits, slashes and hyphens but
    // not characters outside Latin-1. An empty text sends no key, and so does not erase a
    // selection.
    void type(const QString& text) {
        for (QChar c : text)
            QTest::keyClick(mWindow.get(), c.toLatin1());
    }
    // Opening and closing may take some turns of the event loop, so tests wait on this with
    // QTRY_VERIFY after the key that causes it.
    bool isOpen(const char* name) const { return picker(name)->property("opened").toBool(); }
    // Tab until `objectName` holds the focus; false when the chain comes round without it.
    bool tabTo(const QString& objectName) {
        // The focus is looked at before each Tab, so an item that already has it costs no key
        // press. The twelfth Tab is not followed by a look, so a target can be at most eleven Tabs
        // away. That is more than a full turn of the six stops listed for the range picker.
        for (int i = 0; i < 12; ++i) {
            if (focusedName() == objectName)
                return true;
            key(Qt::Key_Tab);
        }
        return false;
    }
    // Changes the controller only, as the dashboards would; it does not go through the filter's
    // `change` signal. Call it before opening, since the mode decides which picker opens and the
    // start decides which day has the focus.
    void setPeriod(const QDateTime& begin, const QDateTime& end, bool realTime = false) {
        dashboards()->setProperty("beginDate", begin);
        dashboards()->setProperty("endDate", end);
        dashboards()->setProperty("usarConsultaEmTempoReal", realTime);
    }
    void openFilterByKeyboard() {
        // With `usarConsultaEmTempoReal` off, Enter opens the range picker; with it on, the
        // single-day picker. A failed QVERIFY here leaves only this helper and not the calling
        // test, so callers still check that the picker opened.
        filter()->forceActiveFocus();
        QVERIFY(filter()->hasActiveFocus());
        key(Qt::Key_Return);
    }
    static QString accessibleName(QObject* o) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(o);
        return iface ? iface->text(QAccessible::Name) : QStringLiteral("<none>");
    }
    // Both writes are waited for, so a test does not go on with one setting new and the other
    // still old. `dias` has an effect only when `acesso` contains DUD, as the rows of
    // verifyDateKeepsTheLookBack() show.
    static void setRights(const QString& acesso, int dias) {
        test::await(PreferenceUtils::setString(Settings::acesso, acesso));
        test::await(PreferenceUtils::setInt(Settings::diasConsulta, dias));
    }

private Q_SLOTS:
    void initTestCase() {
        // The expected values rest on this offset. If the zone is not in force the run stops here,
        // since Qt Test skips the test functions when initTestCase() fails, instead of giving many
        // puzzling date failures.
        QCOMPARE(QDateTime(QDate(2024, 10, 17), QTime(0, 0)).offsetFromUtc(), -3 * 3600);
        // The config path and the in-memory switch have to be set before startUp(), so that
        // start-up already sees them and the run works in the temporary directory rather than the
        // profile of whoever runs it.
        qputenv("XDG_CONFIG_HOME", mProfile.path().toUtf8());
        AuthController::setSecretsInMemory(true);
        test::await(startUp());
    }
    void init() {
        // The uneven 123 milliseconds are deliberate in effect: an end of "now" must come back as
        // exactly 10:00:00.123, so a value rounded to the second or minute would be noticed.
        Clock::setFixed(MicroDateTime::local(2024, 10, 17, 10, 0, 0, 123));
        // The settings last from test to test, so they are put back here. Without DUD the limit of
        // one day does not apply, which is why the other tests can choose 3 October, two weeks
        // before the fixed today.
        setRights(QString(), 1);
        mMessages.clearAll();
        mEngine = std::make_unique<QQmlEngine>();
        // The page imports Wexo.Ui, so the types have to be registered with this engine before the
        // component is given its source.
        registerUi(*mEngine);
        mWindow = std::make_unique<QQuickWindow>();
        mWindow->resize(1000, 800);
        QQmlComponent component(mEngine.get());
        component.setData(filterPage, QUrl());
        // An object made by create() belongs to the caller, hence the unique_ptr. If the QML does
        // not compile or its root is not an item the pointer is null, and the next line prints the
        // component's errors.
        mPage.reset(qobject_cast<QQuickItem*>(component.create()));
        QVERIFY2(mPage, qPrintable(component.errorString()));
        // This sets the visual parent only; mPage still owns the item. It is also what gives
        // `anchors.fill: parent` something to fill, so without it the page would have no size and
        // would not be shown.
        mPage->setParentItem(mWindow->contentItem());
        dashboards()->setProperty("messages", QVariant::fromValue(static_cast<QObject*>(&mMessages)));
        // Many tests count key presses from this start: the calendar opens with the focus on 1
        // October, so two Rights give the 3rd.
        setPeriod(local(2024, 10, 1), local(2024, 10, 17, 10));
        mWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(mWindow.get()));
        mWindow->requestActivate();
        // Key clicks and activeFocusItem() depend on the window being active, so no test may begin
        // before this holds.
        QVERIFY(QTest::qWaitForWindowActive(mWindow.get()));
    }
    void cleanup() {
        // The page goes first, while its window and engine still exist, and the engine last. Qt
        // Test calls cleanup() after a failed test as well, so the fixed clock does not leak into
        // the next one.
        mPage.reset();
        mWindow.reset();
        mEngine.reset();
        Clock::reset();
    }
    void cleanupTestCase() { AuthController::destroyInstance(); }

    void aRangeChosenByKeyboardReachesOnChange() {
        // `change` is declared in QML and has no C++ member to point to, so the spy needs the
        // string form of the signal.
        QSignalSpy changes(filter(), SIGNAL(change(QDateTime, QDateTime)));
        openFilterByKeyboard();
        QTRY_VERIFY(isOpen("rangePicker"));
        QCOMPARE(focusedName(), u"monthGrid"_qs);
        key(Qt::Key_Right, 2); // 3 October
        key(Qt::Key_Return);
        key(Qt::Key_Down); // 10 October
        key(Qt::Key_Return);
        QCOMPARE(inPicker("rangePicker", u"pickerHeadline"_qs)->property("text").toString(),
                 u"03/10/2024 – 10/10/2024"_qs);
        // The two Enters on the grid only mark the first and last day. The range is handed over
        // when OK is pressed.
        QVERIFY(tabTo(u"okButton"_qs));
        key(Qt::Key_Return);
        QTRY_VERIFY(!isOpen("rangePicker"));
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes[0][0].toDateTime(), local(2024, 10, 3));
        QCOMPARE(changes[0][1].toDateTime(), endOf(QDate(2024, 10, 10)));
    }

    // The tapped cell's own day, not the grid's date at UTC midnight (the 14th at 21:00 here).
    void aTappedDayIsTheDayOfItsCell() {
        QSignalSpy changes(filter(), SIGNAL(change(QDateTime, QDateTime)));
        // invokeMethod() finds a QML function with untyped parameters only if each argument is
        // passed as a QVariant. With false as the first argument the range picker opens, as it
        // does from the keyboard when real time is off.
        QMetaObject::invokeMethod(filter(), "selectDate", Q_ARG(QVariant, false),
                                  Q_ARG(QVariant, local(2024, 10, 1)), Q_ARG(QVariant, local(2024, 10, 17)));
        QTRY_VERIFY(isOpen("rangePicker"));
        for (const char* name : {"day-15/10/2024", "day-22/10/2024"}) {
            QQuickItem* cell = inPicker("rangePicker", QString::fromLatin1(name));
            QVERIFY(cell);
            // mouseClick() takes window coordinates, so the middle of the cell is mapped from the
            // cell to the scene.
            QTest::mouseClick(mWindow.get(), Qt::LeftButton, {},
                              cell->mapToScene(QPointF(cell->width() / 2, cell->height() / 2)).toPoint());
        }
        QMetaObject::invokeMethod(picker("rangePicker"), "confirm");
        // There is no waiting here: confirm() has to emit the signal before it returns.
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes[0][0].toDateTime(), local(2024, 10, 15));
        QCOMPARE(changes[0][1].toDateTime(), endOf(QDate(2024, 10, 22)));
    }

    // A range covers its last day whole, up to now when that day is today; one day is that whole day.
    void aRangeRunsToTheEndOfItsLastDay_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QDateTime>("end");
        QTest::newRow("one past day")
            << u"day-15/10/2024"_qs << u"day-15/10/2024"_qs << endOf(QDate(2024, 10, 15));
        // The same last cell would give 23:59:59.999 if it were a past day. As 17 October is the
        // fixed today, the end is cut to 10:00:00.123.
        QTest::newRow("up to today") << u"day-15/10/2024"_qs << u"day-17/10/2024"_qs
                                     << QDateTime(QDate(2024, 10, 17), QTime(10, 0, 0, 123));
        QTest::newRow("today alone") << u"day-17/10/2024"_qs << u"day-17/10/2024"_qs
                                     << QDateTime(QDate(2024, 10, 17), QTime(10, 0, 0, 123));
    }
    void aRangeRunsToTheEndOfItsLastDay() {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QDateTime, end);
        QSignalSpy changes(filter(), SIGNAL(change(QDateTime, QDateTime)));
        QMetaObject::invokeMethod(filter(), "selectDate", Q_ARG(QVariant, false),
                                  Q_ARG(QVariant, local(2024, 10, 1)), Q_ARG(QVariant, local(2024, 10, 17)));
        QTRY_VERIFY(isOpen("rangePicker"));
        // When both names are equal the same cell is tapped twice, which makes it both first and
        // last day of the range.
        for (const QString& name : {first, last}) {
            QQuickItem* cell = inPicker("rangePicker", name);
            QVERIFY(cell);
            QTest::mouseClick(mWindow.get(), Qt::LeftButton, {},
                              cell->mapToScene(QPointF(cell->width() / 2, cell->height() / 2)).toPoint());
        }
        QMetaObject::invokeMethod(picker("rangePicker"), "confirm");
        QCOMPARE(changes.size(), 1);
        // mid(4) drops the "day-" prefix of the cell's name, so "day-15/10/2024" leaves
        // "15/10/2024" to parse.
        QCOMPARE(changes[0][0].toDateTime(),
                 QDateTime(QDate::fromString(first.mid(4), u"dd/MM/yyyy"_qs), QTime(0, 0)));
        QCOMPARE(changes[0][1].toDateTime(), end);
    }

    void aCancelCallsNothing_data() {
        QTest::addColumn<bool>("realTime");
        QTest::addColumn<bool>("byButton");
        QTest::newRow("range, Esc") << false << false;
        QTest::newRow("range, Cancelar") << false << true;
        QTest::newRow("real-time day, Esc") << true << false;
        QTest::newRow("real-time day, Cancelar") << true << true;
    }
    void aCancelCallsNothing() {
        QFETCH(bool, realTime);
        QFETCH(bool, byButton);
        setPeriod(local(2024, 10, 1), local(2024, 10, 17, 10), realTime);
        const char* name = realTime ? "datePicker" : "rangePicker";
        QSignalSpy changes(filter(), SIGNAL(change(QDateTime, QDateTime)));
        openFilterByKeyboard();
        QTRY_VERIFY(isOpen(name));
        // A different day, 30 September, is marked before cancelling, so that there is a choice to
        // throw away. Cancelling an untouched picker would prove less.
        key(Qt::Key_Left);
        key(Qt::Key_Return);
        if (byButton) {
            QVERIFY(tabTo(u"cancelButton"_qs));
            key(Qt::Key_Return);
        } else {
            key(Qt::Key_Escape);
        }
        QTRY_VERIFY(!isOpen(name));
        // In real time an accepted day leads on to the time picker, so a cancelled one must not.
        // For the range rows this holds anyway.
        QVERIFY(!isOpen("timePicker"));
        QCOMPARE(changes.size(), 0);
        QCOMPARE(dashboards()->property("beginDate").toDateTime(), local(2024, 10, 1));
        QVERIFY(!mMessages.showing());
    }

    void aDayChosenAfterTheFilterLeftTheScreenGoesNoFurther() {
        setPeriod(local(2024, 10, 17), local(2024, 10, 17, 10), true);
        QSignalSpy changes(filter(), SIGNAL(change(QDateTime, QDateTime)));
        openFilterByKeyboard();
        QTRY_VERIFY(isOpen("datePicker"));
        key(Qt::Key_Return);
        // The order matters: the day is marked while the page is visible, and OK is pressed once
        // it is hidden. The picker still takes keys, because it lives on the window's overlay and
        // not inside the page. The day is then dropped: no time picker follows and nothing is
        // reported.
        mPage->setVisible(false);
        QVERIFY(tabTo(u"okButton"_qs));
        key(Qt::Key_Return);
        QTRY_VERIFY(!isOpen("datePicker"));
        QVERIFY(!isOpen("timePicker"));
        QCOMPARE(changes.size(), 0);
    }

    void pageUpAndDownChangeTheMonth() {
        // Starting on the 31st makes the shorter months show how the day is adjusted.
        setPeriod(local(2024, 10, 31), local(2024, 10, 31, 10));
        openFilterByKeyboard();
        QTRY_VERIFY(isOpen("rangePicker"));
        QObject* calendar = inPicker("rangePicker", u"monthCalendar"_qs);
        QCOMPARE(calendar->property("title").toString(), u"Outubro de 2024"_qs);
        key(Qt::Key_PageDown);
        QCOMPARE(calendar->property("title").toString(), u"Novembro de 2024"_qs);
        QCOMPARE(calendar->property("focusDate").toDateTime().date(), QDate(2024, 11, 30)); // no 31st
        // From 30 November the three steps give 30 October, 30 September and 30 August. August has
        // a 31st, so this also pins that the day cut to 30 in November is not restored to the
        // original 31.
        key(Qt::Key_PageUp, 3);
        QCOMPARE(calendar->property("title").toString(), u"Agosto de 2024"_qs);
        QCOMPARE(calendar->property("focusDate").toDateTime().date(), QDate(2024, 8, 30));
        // From 30 August the five steps give the 23rd, 16th, 9th, 2nd and then 26 July, so the
        // last one has to turn the page of the calendar.
        key(Qt::Key_Up, 5); // a week at a time, across into July
        QCOMPARE(calendar->property("title").toString(), u"Julho de 2024"_qs);
        QVERIFY(inPicker("rangePicker", u"day-26/07/2024"_qs));
    }

    void typedDates_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("error"); // empty: accepted
        QTest::newRow("a period") << u"05/10/2024"_qs << u"12/10/2024"_qs << QString();
        // Days and months may be typed with one digit or two, and both bounds, 1 January 1900 and
        // 1 January 2100, are themselves allowed. The refused rows show three separate messages:
        // unreadable or empty text, a real date outside the bounds, and two good dates in the
        // wrong order.
        QTest::newRow("one day") << u"5/1/2024"_qs << u"05/01/2024"_qs << QString();
        QTest::newRow("first and last days allowed") << u"01/01/1900"_qs << u"01/01/2100"_qs << QString();
        QTest::newRow("no 31 February") << u"31/02/2024"_qs << u"01/03/2024"_qs << u"Formato inválido."_qs;
        QTest::newRow("not a date") << u"05-10-2024"_qs << u"12/10/2024"_qs << u"Formato inválido."_qs;
        QTest::newRow("empty end") << u"05/10/2024"_qs << QString() << u"Formato inválido."_qs;
        QTest::newRow("before 1900") << u"31/12/1899"_qs << u"12/10/2024"_qs << u"Fora do período."_qs;
        QTest::newRow("after 1 January 2100")
            << u"05/10/2024"_qs << u"02/01/2100"_qs << u"Fora do período."_qs;
        QTest::newRow("end before start") << u"12/10/2024"_qs << u"05/10/2024"_qs << u"Período inválido."_qs;
    }
    void typedDates() {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, error);
        QSignalSpy changes(filter(), SIGNAL(change(QDateTime, QDateTime)));
        openFilterByKeyboard();
        QTRY_VERIFY(isOpen("rangePicker"));
        QVERIFY(tabTo(u"modeButton"_qs));
        key(Qt::Key_Return);
        QCOMPARE(focusedName(), u"startField"_qs);
        QCOMPARE(focused()->property("text").toString(), u"01/10/2024"_qs); // the period carried over
        // The fields come filled with the current period, so the old text is selected for the
        // typing to replace it.
        QTest::keyClick(mWindow.get(), Qt::Key_A, Qt::ControlModifier);
        type(start);
        key(Qt::Key_Return);
        QCOMPARE(focusedName(), u"endField"_qs);
        QTest::keyClick(mWindow.get(), Qt::Key_A, Qt::ControlModifier);
        // Needed for the row with an empty end: type() then sends nothing, and the selected old
        // date would stay in the field and be accepted.
        key(Qt::Key_Backspace);
        type(end);
        key(Qt::Key_Return);
        if (error.isEmpty()) {
            QTRY_VERIFY(!isOpen("rangePicker"));
            QCOMPARE(changes.size(), 1);
            // The pattern d/M/yyyy reads both "5/1/2024" and "05/01/2024", so one expression
            // serves all the accepted rows.
            QCOMPARE(changes[0][0].toDateTime(),
                     QDateTime(QDate::fromString(start, u"d/M/yyyy"_qs), QTime(0, 0)));
            // None of the accepted rows ends today, so none is cut to now. A last day in the
            // future, as in the 2100 row, is still taken whole.
            QCOMPARE(changes[0][1].toDateTime(), endOf(QDate::fromString(end, u"d/M/yyyy"_qs)));
        } else {
            QVERIFY(isOpen("rangePicker"));
            QCOMPARE(inPicker("rangePicker", u"typedError"_qs)->property("text").toString(), error);
            QCOMPARE(changes.size(), 0);
            key(Qt::Key_Escape);
            QTRY_VERIFY(!isOpen("rangePicker"));
            QCOMPARE(changes.size(), 0);
        }
    }

    void theGridStopsAtTheBounds_data() {
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<int>("towardBound"); // the key that would leave the bounds
        QTest::addColumn<QString>("closedButton");
        QTest::newRow("1 January 1900") << local(1900, 1, 1) << int(Qt::Key_Left) << u"previousMonth"_qs;
        QTest::newRow("1 January 1900, a month back")
            << local(1900, 1, 1) << int(Qt::Key_PageUp) << u"previousMonth"_qs;
        QTest::newRow("1 January 2100") << local(2100, 1, 1) << int(Qt::Key_Right) << u"nextMonth"_qs;
        QTest::newRow("1 January 2100, a week on")
            << local(2100, 1, 1) << int(Qt::Key_Down) << u"nextMonth"_qs;
    }
    void theGridStopsAtTheBounds() {
        QFETCH(QDateTime, at);
        QFETCH(int, towardBound);
        QFETCH(QString, closedButton);
        QSignalSpy changes(filter(), SIGNAL(change(QDateTime, QDateTime)));
        // The spy already exists at this point, so the count of 1 at the end also shows that
        // setting the period reports no change by itself.
        setPeriod(at, at);
        openFilterByKeyboard();
        QTRY_VERIFY(isOpen("rangePicker"));
        // A key that would leave the bounds is ignored and does not move the focus to some other
        // day. Down from 1 January 2100 would be the 8th, so the focus stays on the 1st after all
        // three presses.
        key(Qt::Key(towardBound), 3);
        QObject* calendar = inPicker("rangePicker", u"monthCalendar"_qs);
        QCOMPARE(calendar->property("focusDate").toDateTime().date(), at.date());
        QVERIFY(!inPicker("rangePicker", closedButton)->isEnabled());
        // Two Enters on the same day choose it as both start and end, which shows that the bound
        // itself can still be picked.
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        QVERIFY(tabTo(u"okButton"_qs));
        key(Qt::Key_Return);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes[0][0].toDateTime(), at);
        QCOMPARE(changes[0][1].toDateTime(), endOf(at.date()));
    }

    void tabReachesEveryButton_data() {
        QTest::addColumn<QString>("pickerName");
        QTest::addColumn<QStringList>("stops");
        QTest::newRow("range") << u"rangePicker"_qs
                               << QStringList{u"modeButton"_qs, u"previousMonth"_qs, u"nextMonth"_qs,
                                              u"monthGrid"_qs,  u"cancelButton"_qs,  u"okButton"_qs};
        QTest::newRow("time") << u"timePicker"_qs
                              << QStringList{u"hourBox"_qs, u"minuteBox"_qs, u"modeButton"_qs,
                                             u"cancelButton"_qs, u"okButton"_qs};
    }
    void tabReachesEveryButton() {
        QFETCH(QString, pickerName);
        QFETCH(QStringList, stops);
        // The temporary byte array lives until the end of this statement, long enough for picker()
        // to read the name.
        QObject* popup = picker(pickerName.toLatin1().constData());
        // The time picker is opened directly, because through the filter it appears only after a
        // day has been accepted.
        if (pickerName == u"timePicker"_qs)
            QMetaObject::invokeMethod(popup, "openAt", Q_ARG(QVariant, 9), Q_ARG(QVariant, 30));
        else
            openFilterByKeyboard();
        QTRY_VERIFY(popup->property("opened").toBool());
        QStringList reached;
        // Twice as many Tabs as there are listed stops: 12 for the range and 10 for the time. That
        // allows for a start in the middle of the chain, such as the month grid, and for stops not
        // listed. The check below asks only that each stop was met, not in which order.
        for (int i = 0; i < 2 * stops.size(); ++i) {
            reached.append(focusedName());
            key(Qt::Key_Tab);
        }
        for (const QString& stop : stops)
            QVERIFY2(reached.contains(stop), qPrintable(stop + u" not in "_qs + reached.join(u", "_qs)));
        QVERIFY(popup->property("opened").toBool()); // Tab stays inside the modal picker
    }

    void theTimePickerByKeyboard_data() {
        QTest::addColumn<QString>("keys"); // u/d/l/r arrows, t Tab, m mode, digits typed
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<QString>("error");
        // Each row starts from 9:30. Here two Ups give 11 and one Down in the minutes gives 29. In
        // the next row nine Downs reach 0 and the tenth wraps to 23. After that thirty Ups take
        // the minutes from 30 to 0 while the hour stays 9, so minutes do not carry into hours.
        QTest::newRow("hours up, minutes down") << u"uutd"_qs << 11 << 29 << QString();
        QTest::newRow("hours wrap past 23") << u"ddddddddddt"_qs << 23 << 30 << QString();
        QTest::newRow("minutes wrap past 59") << u"tuuuuuuuuuuuuuuuuuuuuuuuuuuuuuu"_qs << 9 << 0 << QString();
        QTest::newRow("typed") << u"m7t45"_qs << 7 << 45 << QString();
        QTest::newRow("typed midnight") << u"m00t00"_qs << 0 << 0 << QString();
        // The -1 values are never compared, since a refused time emits no `picked`.
        QTest::newRow("typed hour 24 refused") << u"m24t00"_qs << -1 << -1 << u"Insira um horário válido"_qs;
        QTest::newRow("typed minute 60 refused")
            << u"m10t60"_qs << -1 << -1 << u"Insira um horário válido"_qs;
    }
    void theTimePickerByKeyboard() {
        QFETCH(QString, keys);
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(QString, error);
        QObject* popup = picker("timePicker");
        QSignalSpy picked(popup, SIGNAL(picked(int, int)));
        QSignalSpy canceled(popup, SIGNAL(canceled()));
        QMetaObject::invokeMethod(popup, "openAt", Q_ARG(QVariant, 9), Q_ARG(QVariant, 30));
        QTRY_VERIFY(popup->property("opened").toBool());
        QCOMPARE(focusedName(), u"hourBox"_qs);
        for (QChar c : keys) {
            switch (c.toLatin1()) {
            case 'u':
                key(Qt::Key_Up);
                break;
            case 'd':
                key(Qt::Key_Down);
                break;
            case 't':
                key(Qt::Key_Tab);
                break;
            case 'm':
                // Switching to typing puts the focus in the hour field, which still holds the old
                // hour. It is emptied so that the digits that follow stand alone.
                QVERIFY(tabTo(u"modeButton"_qs));
                key(Qt::Key_Return);
                QCOMPARE(focusedName(), u"hourField"_qs);
                QTest::keyClick(mWindow.get(), Qt::Key_A, Qt::ControlModifier);
                key(Qt::Key_Backspace);
                break;
            default:
                // The minute field is emptied at the first digit only, recognised by its still
                // holding the preset 30. For "45", the 4 finds "30" and clears it; the 5 then
                // finds "4" and is added. A row that types 30 and then another digit would be
                // cleared again.
                if (focusedName() == u"minuteField"_qs && focused()->property("text") == u"30"_qs) {
                    QTest::keyClick(mWindow.get(), Qt::Key_A, Qt::ControlModifier);
                    key(Qt::Key_Backspace);
                }
                type(QString(c));
            }
        }
        key(Qt::Key_Return);
        if (error.isEmpty()) {
            QTRY_VERIFY(!popup->property("opened").toBool());
            QCOMPARE(picked.size(), 1);
            QCOMPARE(picked[0][0].toInt(), hour);
            QCOMPARE(picked[0][1].toInt(), minute);
            QCOMPARE(canceled.size(), 0);
        } else {
            QVERIFY(popup->property("opened").toBool());
            QCOMPARE(inPicker("timePicker", u"typedError"_qs)->property("text").toString(), error);
            // A refused time leaves the picker open, so it is closed here. Each way out gives
            // exactly one signal: `picked` when accepted, `canceled` on Esc.
            key(Qt::Key_Escape);
            QTRY_VERIFY(!popup->property("opened").toBool());
            QCOMPARE(picked.size(), 0);
            QCOMPARE(canceled.size(), 1);
        }
    }

    // Real time: a day, then its time; the end is the moment of the choice, never a picked value.
    void realTimeIsADayThenATime_data() {
        QTest::addColumn<bool>("cancelTime");
        QTest::addColumn<QDateTime>("begin");
        QTest::newRow("time picked") << false << local(2024, 10, 16, 9, 15);
        QTest::newRow("time cancelled: midnight stays") << true << local(2024, 10, 16);
    }
    void realTimeIsADayThenATime() {
        QFETCH(bool, cancelTime);
        QFETCH(QDateTime, begin);
        // The old end of 9:59 differs from the fixed now of 10:00:00.123, so a stale end passed on
        // by the filter would be caught. The start of 8:15 is what the time picker should be
        // preset to.
        setPeriod(local(2024, 10, 17, 8, 15), local(2024, 10, 17, 9, 59), true);
        QSignalSpy changes(filter(), SIGNAL(change(QDateTime, QDateTime)));
        openFilterByKeyboard();
        QTRY_VERIFY(isOpen("datePicker"));
        key(Qt::Key_Left);
        key(Qt::Key_Return);
        QVERIFY(tabTo(u"okButton"_qs));
        key(Qt::Key_Return);
        QTRY_VERIFY(isOpen("timePicker"));
        QCOMPARE(picker("timePicker")->property("hour").toInt(), 8); // preset to the current start
        QCOMPARE(picker("timePicker")->property("minute").toInt(), 15);
        QCOMPARE(changes.size(), 0);
        if (cancelTime) {
            // Cancelling the time is not like cancelling the day: the day was already accepted, so
            // `change` is still emitted once, with 16 October at 00:00 as the start. In the other
            // row one Up turns 8:15 into 9:15.
            key(Qt::Key_Escape);
        } else {
            key(Qt::Key_Up);
            key(Qt::Key_Return);
        }
        QTRY_VERIFY(!isOpen("timePicker"));
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes[0][0].toDateTime(), begin);
        QCOMPARE(changes[0][1].toDateTime(), Clock::now().dateTime());
    }

    void verifyDateKeepsTheLookBack_data() {
        QTest::addColumn<QString>("acesso");
        QTest::addColumn<qint64>("secondsBack"); // negative: ahead of now
        QTest::addColumn<bool>("accepted");
        constexpr qint64 day = 86400;
        // The limit is counted in whole days, with the remainder dropped: 30 days and 23 hours is
        // 2,674,800 seconds, still short of the 2,678,400 that make 31 days, and so passes a limit
        // of 30. The distance counts the same ahead of now as behind it.
        QTest::newRow("30 days") << u"DUD"_qs << 30 * day << true;
        QTest::newRow("31 days") << u"DUD"_qs << 31 * day << false;
        QTest::newRow("30 days 23 hours") << u"DUD"_qs << 30 * day + 23 * 3600 << true;
        QTest::newRow("31 days ahead") << u"DUD"_qs << -31 * day << false;
        QTest::newRow("30 days ahead") << u"DUD"_qs << -30 * day << true;
        QTest::newRow("without DUD, ten years") << u"DAL,DLC"_qs << 3650 * day << true;
        QTest::newRow("without DUD, a year ahead") << QString() << -365 * day << true;
    }
    void verifyDateKeepsTheLookBack() {
        QFETCH(QString, acesso);
        QFETCH(qint64, secondsBack);
        QFETCH(bool, accepted);
        setRights(acesso, 30);
        // The clock is fixed, so the distance is exact and the rows right on the edge of the limit
        // cannot drift while the test runs.
        const QDateTime start = Clock::now().dateTime().addSecs(-secondsBack);
        QVariant answer;
        QVERIFY(QMetaObject::invokeMethod(filter(), "verifyDate", Q_RETURN_ARG(QVariant, answer),
                                          Q_ARG(QVariant, start)));
        QCOMPARE(answer.toBool(), accepted);
        QCOMPARE(mMessages.text(), accepted ? QString() : u"Você só pode consultar até 30 dias atrás."_qs);
    }

    // Only the start is held to the limit.
    void aRangeStartingTooFarBackCallsNothing() {
        setRights(u"DUD"_qs, 7);
        setPeriod(local(2024, 10, 10, 10), local(2024, 10, 17, 10));
        QSignalSpy changes(filter(), SIGNAL(change(QDateTime, QDateTime)));
        for (int daysBack : {8, 7}) {
            openFilterByKeyboard();
            QTRY_VERIFY(isOpen("rangePicker"));
            // The first pass starts on 9 October at 00:00, which is 8 days and 10 hours before
            // now, so 8 whole days, and is refused. The second starts on the 10th, 7 days and 10
            // hours back, and passes. Both begin from the 10th because the refused choice left the
            // period alone.
            key(Qt::Key_Left, daysBack - 7); // from the 10th
            key(Qt::Key_Return);
            key(Qt::Key_Right, 12);
            key(Qt::Key_Return);
            QVERIFY(tabTo(u"okButton"_qs));
            key(Qt::Key_Return);
            QTRY_VERIFY(!isOpen("rangePicker"));
        }
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes[0][0].toDateTime(), local(2024, 10, 10));
        // The text comes from the first pass; the accepted second pass does not clear it.
        QCOMPARE(mMessages.text(), u"Você só pode consultar até 7 dias atrás."_qs);
    }

    void theFilterShowsThePeriod_data() {
        QTest::addColumn<bool>("realTime");
        QTest::addColumn<bool>("phone");
        QTest::addColumn<QString>("shown");
        QTest::newRow("period") << false << false << u"De 05/03/2024 a 17/03/2024"_qs;
        QTest::newRow("period, phone") << false << true << u"De 05/03/2024 a 17/03/2024"_qs;
        QTest::newRow("real time") << true << false << u"Desde 05/03/2024 09:07"_qs;
        QTest::newRow("real time, phone") << true << true << u"Desde 05/03/2024 09:07"_qs;
    }
    void theFilterShowsThePeriod() {
        QFETCH(bool, realTime);
        QFETCH(bool, phone);
        QFETCH(QString, shown);
        setPeriod(local(2024, 3, 5, 9, 7), local(2024, 3, 17, 18, 40), realTime);
        filter()->setProperty("phone", phone);
        QStringList visibleTexts;
        for (const char* name : {"fromWord", "beginText", "toWord", "endText"}) {
            auto* text = filter()->findChild<QQuickItem*>(QString::fromLatin1(name));
            // Real time hides the end of the period, so only two of the four texts are joined
            // there: "Desde" and the start with its time. In the period mode all four show and the
            // times of day are left out.
            if (text->isVisible()) {
                visibleTexts.append(text->property("text").toString());
                QCOMPARE(accessibleName(text), text->property("text").toString());
            }
        }
        QCOMPARE(visibleTexts.join(u' '), shown);

        const QVariantMap styles = mPage->property("textStyles").toMap();
        // The expected sizes are read from the theme instead of being written here, so a change of
        // the theme does not break the test. They are rounded because a font's pixel size is an
        // integer.
        const auto size = [&](const char* style) {
            return styles.value(QString::fromLatin1(style)).toMap().value(u"size"_qs).toReal();
        };
        QCOMPARE(filter()->height(), phone ? 30.0 : 50.0);
        auto* word = filter()->findChild<QQuickItem*>(u"fromWord"_qs);
        auto* date = filter()->findChild<QQuickItem*>(u"beginText"_qs);
        QCOMPARE(word->property("font").value<QFont>().pixelSize(),
                 qRound(size(phone ? "bodySmall" : "bodyMedium")));
        QCOMPARE(date->property("font").value<QFont>().pixelSize(),
                 qRound(size(phone ? "titleMedium" : "titleLarge")));
        QCOMPARE(date->property("font").value<QFont>().weight(), QFont::Normal);
        // Waited for, because the positions may settle only after the `phone` change has been laid
        // out.
        QTRY_COMPARE(date->x() - (word->x() + word->width()), phone ? 4.0 : 8.0);

        // The filter as a whole is announced as one button, and its name is the same sentence the
        // visible texts form.
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(filter());
        QVERIFY(box);
        QCOMPARE(box->role(), QAccessible::Button);
        QCOMPARE(box->text(QAccessible::Name), shown);
        QCOMPARE(box->text(QAccessible::Description), u"Filtro de data dos dados exibidos nos gráficos."_qs);
    }

    void aScreenReaderHearsWhatThePickersShow() {
        openFilterByKeyboard();
        QTRY_VERIFY(isOpen("rangePicker"));
        QQuickItem* cell = inPicker("rangePicker", u"day-17/10/2024"_qs);
        QVERIFY(cell);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(cell);
        QCOMPARE(iface->role(), QAccessible::Button);
        QCOMPARE(iface->text(QAccessible::Name), u"17/10/2024"_qs);
        // 1 October is the first day of the period set in init(), so its cell must report itself
        // as selected.
        QVERIFY(QAccessible::queryAccessibleInterface(inPicker("rangePicker", u"day-01/10/2024"_qs))
                    ->state()
                    .selected);
        const QList<std::pair<QString, QString>> named{{u"okButton"_qs, u"OK"_qs},
                                                       {u"cancelButton"_qs, u"Cancelar"_qs},
                                                       {u"previousMonth"_qs, u"Mês anterior"_qs},
                                                       {u"nextMonth"_qs, u"Próximo mês"_qs},
                                                       {u"modeButton"_qs, u"Mudar para modo de entrada"_qs}};
        for (const auto& [objectName, name] : named)
            QCOMPARE(accessibleName(inPicker("rangePicker", objectName)), name);
        key(Qt::Key_Escape);
        QTRY_VERIFY(!isOpen("rangePicker"));

        QObject* time = picker("timePicker");
        // Opened at 9:05 so that both numbers need a leading zero: the names must be "09" and
        // "05", as shown on the dial, not "9" and "5".
        QMetaObject::invokeMethod(time, "openAt", Q_ARG(QVariant, 9), Q_ARG(QVariant, 5));
        QTRY_VERIFY(time->property("opened").toBool());
        QCOMPARE(accessibleName(inPicker("timePicker", u"hourBox"_qs)), u"09"_qs);
        QCOMPARE(accessibleName(inPicker("timePicker", u"minuteBox"_qs)), u"05"_qs);
        QCOMPARE(accessibleName(inPicker("timePicker", u"modeButton"_qs)),
                 u"Mudar para o modo de entrada de texto"_qs);
    }
};

// The class is defined in this .cpp file, so the moc output has to be included below it for its
// slots and meta-object to be built.
QTEST_MAIN(TestPickers)
#include "tst_pickers.moc"
