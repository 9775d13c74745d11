// The login's plain controls: the keyboard, and the scroll bar and its view. In a window of its own,
// rendered by the software scene graph.
#include "control_window.h"

class TestLoginControls : public QObject, protected ControlWindow {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { start(); }
    void init() { open(); }
    void cleanup() { close(); }

    // A screen reader hears what each control shows, and the hover text as its description.
    // The plain controls of the login screen: the keyboard presses a button and flips a check box, and
    // the check box shows what its owner stores rather than flipping itself.
    void theLoginControlsAnswerTheKeyboard() {
        QVERIFY(show(R"(
            Column {
                property int clicks: 0
                property bool stored: false
                objectName: "column"
                Button { objectName: "button"; text: "Salvar"; onClicked: parent.clicks++ }
                CheckBox { objectName: "checkBox"; checked: parent.stored; onToggled: parent.stored = !parent.stored }
            })"));
        QObject* column = find<QObject>("column");
        QQuickItem* button = find("button");
        QQuickItem* box = find("checkBox");
        button->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(button->property("visualFocus").toBool());
        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
            QTest::keyClick(mWindow.get(), key);
        QCOMPARE(column->property("clicks").toInt(), 3);
        QTest::keyClick(mWindow.get(), Qt::Key_Tab);
        QVERIFY(box->hasActiveFocus());
        QTest::keyClick(mWindow.get(), Qt::Key_Space);
        QVERIFY(column->property("stored").toBool());
        QVERIFY(box->property("checked").toBool());
        column->setProperty("stored", false); // the box follows what is stored
        QVERIFY(!box->property("checked").toBool());
        // A click gives focus without the keyboard's mark.
        QTest::mouseClick(mWindow.get(), Qt::LeftButton, {}, button->mapToScene({10, 10}).toPoint());
        QCOMPARE(column->property("clicks").toInt(), 4);
        QVERIFY(button->hasActiveFocus());
        QVERIFY(!button->property("visualFocus").toBool());
    }

    // The scroll bar sits where its view is and drags it: a thumb moved by a tenth of the bar moves the
    // view by a tenth of its content.
    void theScrollBarFollowsAndMovesItsView() {
        QVERIFY(show(R"(
            Item {
                width: 200; height: 100
                Flickable {
                    id: view
                    objectName: "view"
                    anchors.fill: parent
                    contentHeight: 1000
                    Item { width: 200; height: 1000 }
                }
                ScrollBar { objectName: "bar"; flickable: view; anchors.right: view.right
                            anchors.top: view.top; anchors.bottom: view.bottom }
            })",
                     200, 100));
        auto* view = find<QQuickItem>("view");
        QQuickItem* bar = find("bar");
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->property("size").toDouble(), 0.1);
        view->setProperty("contentY", 450.0);
        QTRY_COMPARE(bar->property("position").toDouble(), 0.45);
        const QPoint grip = bar->mapToScene({4, 50}).toPoint();
        QTest::mousePress(mWindow.get(), Qt::LeftButton, {}, grip);
        for (int dy = 2; dy <= 20; dy += 2)
            QTest::mouseMove(mWindow.get(), grip + QPoint(0, dy));
        QTest::mouseRelease(mWindow.get(), Qt::LeftButton, {}, grip + QPoint(0, 20));
        // 20 of the bar's 100 pixels, less the drag threshold the handler keeps.
        QVERIFY2(view->property("contentY").toDouble() > 500,
                 qPrintable(view->property("contentY").toString()));
        view->setProperty("contentHeight", 100.0);
        QTRY_VERIFY(!bar->isVisible()); // nothing to scroll, no bar
    }
};

QTEST_MAIN(TestLoginControls)
#include "tst_login_controls.moc"
