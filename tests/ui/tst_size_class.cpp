// The size class read from the window, as the window is resized. In a window of its own, rendered by the
// software scene graph.
#include "control_window.h"

// Binds a probe item's properties to SizeClass, resizes the window around it and reads the
// properties back by name. init() and cleanup() run around each data row, so no row inherits the
// width or bindings of the one before. The data table supplies the expected class and the results
// of the two lookup functions, and one further test covers a missing argument at a fixed width.
class TestSizeClass : public QObject, protected ControlWindow {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { start(); }
    void init() { open(); }
    void cleanup() { close(); }

    // Every binding that reads the class is evaluated again as the window crosses a breakpoint.
    void theSizeClassFollowsTheWindowWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("switched"); // switchBy("d", "p", "t")
        QTest::addColumn<QString>("noTablet"); // switchBy("d", "p")
        QTest::addColumn<QString>("swth");     // swth(type, {defaultValue: "x", phone: "p", desktop: "d"})
        // 500 is pinned as the first tablet width, while the other two breakpoints are bracketed
        // by rows one pixel either side, 849/851 and 1199/1201.
        QTest::newRow("499") << 499 << int(SizeClass::Phone) << "p"
                             << "p"
                             << "p";
        // With no tablet value given, switchBy falls back to its first argument, "d", while swth
        // takes defaultValue, "x".
        QTest::newRow("500") << 500 << int(SizeClass::Tablet) << "t"
                             << "d"
                             << "x";
        QTest::newRow("501") << 501 << int(SizeClass::Tablet) << "t"
                             << "d"
                             << "x";
        QTest::newRow("849") << 849 << int(SizeClass::Tablet) << "t"
                             << "d"
                             << "x";
        // The two lookups part here: switchBy counts the medium desktop as a desktop, but swth
        // does not use the desktop key for it and returns "x".
        QTest::newRow("851") << 851 << int(SizeClass::DesktopMedium) << "d"
                             << "d"
                             << "x";
        QTest::newRow("1199") << 1199 << int(SizeClass::DesktopMedium) << "d"
                              << "d"
                              << "x";
        QTest::newRow("1201") << 1201 << int(SizeClass::Desktop) << "d"
                              << "d"
                              << "d";
        QTest::newRow("3840") << 3840 << int(SizeClass::Desktop) << "d"
                              << "d"
                              << "d";
    }
    void theSizeClassFollowsTheWindowWidth() {
        QFETCH(int, width);
        QFETCH(int, type);
        QFETCH(QString, switched);
        QFETCH(QString, noTablet);
        QFETCH(QString, swth);
        // Start on the far side of the table, so every row is a resize across at least one bound.
        QVERIFY(show(R"(
            Item {
                objectName: "probe"
                readonly property int type: SizeClass.type
                readonly property var flags: [SizeClass.isPhone, SizeClass.isTablet, SizeClass.isDesktopMedium]
                readonly property string switched: SizeClass.switchBy("d", "p", "t")
                readonly property string noTablet: SizeClass.switchBy("d", "p")
                readonly property string swth: SizeClass.swth(SizeClass.type, { defaultValue: "x", phone: "p", desktop: "d" })
                readonly property string name: SizeClass.typeName
            })",
                     width < 850 ? 1300 : 400));
        // The 849 row shrinks from 1300 and the 851 row grows from 400, so the breakpoint between
        // them is approached from both directions.
        mWindow->resize(width, 600);
        auto* probe = find("probe");
        // The new width may arrive only once events are processed, so this check retries; those
        // after it read once.
        QTRY_COMPARE(probe->property("type").toInt(), type);
        const QVariantList flags = probe->property("flags").toList();
        // At 1201 and 3840 all three flags must be false, as the list has none for the full
        // desktop.
        QCOMPARE(flags.value(0).toBool(), type == SizeClass::Phone);
        QCOMPARE(flags.value(1).toBool(), type == SizeClass::Tablet);
        QCOMPARE(flags.value(2).toBool(), type == SizeClass::DesktopMedium);
        QCOMPARE(probe->property("switched").toString(), switched);
        QCOMPARE(probe->property("noTablet").toString(), noTablet);
        QCOMPARE(probe->property("swth").toString(), swth);
        QVERIFY(probe->property("name").toString().startsWith(u"Screen."_qs));
    }

    void anAbsentPhoneValueFallsBackToTheValue() {
        QVERIFY(show(
            R"(Item { objectName: "probe"; readonly property var v: SizeClass.switchBy(7, undefined, 3) })",
            400));
        // 400 is a phone width, so the undefined second argument is the one selected; 3 would mean
        // the tablet value was used, and 0 that undefined came through.
        QCOMPARE(find("probe")->property("v").toInt(), 7);
    }
};

QTEST_MAIN(TestSizeClass)
#include "tst_size_class.moc"
