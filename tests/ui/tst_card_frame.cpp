// The chart card's frame: where it sits in each size class, and the options its title offers. In a window
// of its own, rendered by the software scene graph.
#include "control_window.h"

// Checks a dashboard card in two ways: its geometry at four window widths, and the picker that
// takes the place of its title when options are given. Each test hands QML text to show(), then
// reads the live items back by object name. The window comes from the base class, and init() and
// cleanup() open and close it around each data row. QObject stands first among the bases because
// moc requires it.
class TestCardFrame : public QObject, protected ControlWindow {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { start(); }
    void init() { open(); }
    void cleanup() { close(); }

    // Desktop: the row split by flex. Elsewhere: the window's width less side margins; phones and
    // tablets at the card's own height, medium desktops as high as the row.
    void theCardIsPlacedByClass_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("firstWidth");
        QTest::addColumn<double>("sideMargin");
        QTest::addColumn<double>("height");
        QTest::addColumn<bool>("centred");
        QTest::newRow("desktop") << 1220 << 600.0 << 0.0 << 500.0 << true;
        QTest::newRow("medium desktop") << 1000 << 1000.0 << 0.0 << 500.0 << true;
        // The card under test asks for centerTitle, yet the tablet is the one class here expected
        // to leave the title uncentred. Its frame is 700 - 2 * 5 = 690 wide.
        QTest::newRow("tablet") << 700 << 700.0 << 5.0 << 280.0 << false;
        QTest::newRow("phone") << 400 << 400.0 << 5.0 << 280.0 << true;
    }
    void theCardIsPlacedByClass() {
        QFETCH(int, width);
        QFETCH(double, firstWidth);
        QFETCH(double, sideMargin);
        QFETCH(double, height);
        QFETCH(bool, centred);
        QVERIFY(show(R"(
            ColumnLayout {
              anchors.fill: parent
              GridLayout {
                Layout.fillWidth: true
                Layout.fillHeight: false
                Layout.preferredHeight: 500
                columns: SizeClass.type === SizeClass.Desktop ? 3 : 1
                columnSpacing: 10
                DashboardCard { objectName: "one"; title: "Vendas"; flex: 2; cardHeight: 280; centerTitle: true
                                Rectangle { color: "transparent" } }
                DashboardCard { objectName: "two"; title: "Lojas"; flex: 1; cardHeight: 280
                                visible: SizeClass.type === SizeClass.Desktop; Item {} }
                DashboardCard { objectName: "three"; title: "Produtos"; flex: 1; cardHeight: 280
                                visible: SizeClass.type === SizeClass.Desktop; Item {} }
              }
            })",
                     width, 800));
        auto* one = find("one");
        // The layout settles after the window is shown, so the width is polled. The reads that
        // follow are taken once and rely on this wait.
        QTRY_COMPARE(one->width(), firstWidth);
        QCOMPARE(one->height(), height);
        if (QTest::currentDataTag() == QByteArray("desktop")) {
            QCOMPARE(find("two")->width(), 300.0); // 2:1:1 of the 1200 left after two gaps
            QCOMPARE(find("three")->x(), 600.0 + 10 + 300 + 10);
        }
        auto* frame = find("cardFrame");
        QCOMPARE(frame->x(), sideMargin);
        QCOMPARE(frame->width(), firstWidth - 2 * sideMargin);
        const int alignment = find("titleText")->property("horizontalAlignment").toInt();
        QCOMPARE(alignment == Qt::AlignHCenter, centred);
    }

    void theCardTitleOffersItsOptions() {
        QVERIFY(show(R"(
            DashboardCard {
                objectName: "card"
                width: 600; height: 300
                title: "Semana"
                titleOptions: ["Dia", "Semana", "Mês"]
                property int picked: -1
                onTitleOptionChanged: index => picked = index
                Item {}
            })",
                     1300));
        auto* picker = find("titlePicker");
        QVERIFY(picker->isVisible());
        QVERIFY(!find("titleScroller")->isVisible());
        QCOMPARE(picker->property("displayText").toString(), u"Semana"_qs);
        picker->forceActiveFocus();
        // The current title is entry 1 of the options, so Down moves to entry 2. As picked starts
        // at -1, finding 2 shows both that the signal came and that it carries the new index.
        QTest::keyClick(mWindow.get(), Qt::Key_Down);
        QCOMPARE(find("card")->property("picked").toInt(), 2);
        mWindow->resize(450, 600);
        // The window shrinks from 1300 to 450 wide, and the picker takes its new height only once
        // the resize has been processed, hence the polling.
        QTRY_COMPARE(picker->height(), 30.0);
    }
};

QTEST_MAIN(TestCardFrame)
#include "tst_card_frame.moc"
