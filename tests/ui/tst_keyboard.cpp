// The sales dashboard without a mouse, in the shipped window against the reference server: the
// shortcuts, the Tab order through the header and the cards with a visible ring, and the timed
// refresh held while the window is minimised and gone with the session.
#include "sales/sales_controller.h"
#include "session/auth_controller.h"
#include "session/preferences.h"
#include "ui_harness.h"

#include <QImage>
#include <QPointer>
#include <memory>

namespace {

const QString kRoute = QStringLiteral("/api/v1/sales/");

// The cards in the order a wide desktop lays them out, which is the order Tab visits them.
const QStringList kCards = {u"sales_by_product"_qs, u"monthly_variation"_qs, u"sales_by_store"_qs,
                            u"sales_by_seller"_qs,  u"average_ticket"_qs,    u"sales_by_payment_method"_qs};

// Items a loader made are not QObject children of the page: walk the scene.
QQuickItem* itemNamed(QQuickItem* root, const QString& name) {
    if (!root || root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = itemNamed(child, name))
            return found;
    return nullptr;
}

void collect(QQuickItem* root, const QString& name, QList<QQuickItem*>& out) {
    if (root->objectName() == name)
        out.append(root);
    for (QQuickItem* child : root->childItems())
        collect(child, name, out);
}

QString cardOf(QQuickItem* item) {
    for (; item; item = item->parentItem())
        if (kCards.contains(item->objectName()))
            return item->objectName();
    return {};
}

// Pixels of the colour within the rectangle (a channel may be off by a little, for blending).
int pixelsOf(const QImage& image, QRect rect, QColor colour) {
    rect = rect.intersected(image.rect());
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - colour.red()) <= 6 && qAbs(c.green() - colour.green()) <= 6 &&
                qAbs(c.blue() - colour.blue()) <= 6)
                ++n;
        }
    return n;
}

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT
    std::unique_ptr<ReferenceServer> mServer;
    std::unique_ptr<UiHarness> mUi;

    QQuickWindow* window() { return mUi->window(); }
    QQuickItem* dashboard() { return mUi->find("salesDashboard"); }
    SalesController* sales() {
        return dashboard() ? dashboard()->property("salesController").value<SalesController*>() : nullptr;
    }
    void signIn() {
        test::await(AuthController::instance().logIn(u"1"_qs, u"demo123"_qs, u"demo"_qs));
        QTRY_VERIFY_WITH_TIMEOUT(mUi->findShown("salesDashboard"), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(!sales()->updating() && sales()->headerValues() && sales()->productsData() &&
                                     sales()->monthlyVariation() && sales()->salesByStore() &&
                                     sales()->salesBySeller() && sales()->averageTicket() &&
                                     sales()->salesByPaymentMethod() && !sales()->loadingMonthlyVariation(),
                                 20000);
    }
    // The requests sent to each sales route since `before`, by route name.
    QMap<QString, qint64> sent(const QMap<QString, qint64>& before) {
        QMap<QString, qint64> diff;
        const auto now = mServer->salesRequests();
        for (auto it = now.begin(); it != now.end(); ++it)
            if (it.value() != before.value(it.key()))
                diff.insert(it.key().mid(kRoute.size()), it.value() - before.value(it.key()));
        return diff;
    }
    static QMap<QString, qint64> routes(std::initializer_list<const char*> names) {
        QMap<QString, qint64> out;
        for (const char* name : names)
            out.insert(QString::fromLatin1(name), 1);
        return out;
    }
    // Dialogs are popups: objects beside the items, found by their owner.
    bool visible(const char* objectName) {
        QObject* dialog = mUi->find<QObject>(objectName);
        return dialog && dialog->property("visible").toBool();
    }
    // The header's full-screen button on screen (placeholders have headers of their own).
    QQuickItem* fullScreenButton() {
        QList<QQuickItem*> buttons;
        collect(window()->contentItem(), u"fullScreenButton"_qs, buttons);
        for (QQuickItem* button : buttons)
            if (button->isVisible())
                return button;
        return nullptr;
    }
    QColor primary() {
        QQmlComponent theme(&mUi->engine());
        theme.setData(
            "import QtQuick\nimport Wexo.Ui\nQtObject { readonly property color c: Theme.primary }\n",
            QUrl());
        std::unique_ptr<QObject> object(theme.create());
        return object->property("c").value<QColor>();
    }

private Q_SLOTS:
    void initTestCase() { mServer = std::make_unique<ReferenceServer>(); }
    void init() {
        mUi = std::make_unique<UiHarness>(*mServer);
        QVERIFY(window());
        window()->resize(1366, 820);
        window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window()));
        QTRY_VERIFY(mUi->find("login"));
    }
    void cleanup() {
        if (sales())
            QTRY_VERIFY_WITH_TIMEOUT(!sales()->updating(), 20000);
        mUi.reset();
        test::await(Preferences::set(DashKeys::TEMPO_REAL, false));
    }
    void cleanupTestCase() { mServer.reset(); }

    void refreshKeysReloadAllSeven_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("F5") << int(Qt::Key_F5) << int(Qt::NoModifier);
        QTest::newRow("Ctrl+R") << int(Qt::Key_R) << int(Qt::ControlModifier);
    }
    void refreshKeysReloadAllSeven() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        signIn();
        const auto before = mServer->salesRequests();
        QTest::keyClick(window(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_COMPARE(sent(before), routes({"values", "by_product", "monthly_variation", "by_store",
                                           "by_seller", "average_ticket", "by_payment_method"}));
        // The data stays on screen while it reloads, as with "Recarregar".
        QVERIFY(sales()->productsData());
    }

    void fullScreenKeys() {
        signIn();
        window()->showMaximized();
        QTRY_COMPARE(window()->visibility(), QWindow::Maximized);
        QTest::keyClick(window(), Qt::Key_F11);
        QTRY_COMPARE(window()->visibility(), QWindow::FullScreen);
        QTest::keyClick(window(), Qt::Key_F11);
        QTRY_COMPARE(window()->visibility(), QWindow::Maximized);

        QTest::keyClick(window(), Qt::Key_F11);
        QTRY_COMPARE(window()->visibility(), QWindow::FullScreen);
        QTest::keyClick(window(), Qt::Key_Escape);
        QTRY_COMPARE(window()->visibility(), QWindow::Maximized);
        // Out of full screen, Esc leaves the window as it is.
        QTest::keyClick(window(), Qt::Key_Escape);
        QTest::qWait(50);
        QCOMPARE(window()->visibility(), QWindow::Maximized);
    }

    void dialogKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("Ctrl+, settings")
            << int(Qt::Key_Comma) << int(Qt::ControlModifier) << u"salesSettingsDialog"_qs;
        QTest::newRow("F1 shortcut list") << int(Qt::Key_F1) << int(Qt::NoModifier) << u"shortcutsDialog"_qs;
    }
    void dialogKeys() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, dialog);
        signIn();
        const QByteArray name = dialog.toLatin1();
        QVERIFY(!visible(name.constData()));
        QTest::keyClick(window(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY(visible(name.constData()));
        // While a dialog is open the page's keys wait: no reload behind it.
        const auto before = mServer->salesRequests();
        QTest::keyClick(window(), Qt::Key_F5);
        QTest::qWait(50);
        QCOMPARE(sent(before), (QMap<QString, qint64>{}));
        // Esc closes it.
        QTest::keyClick(window(), Qt::Key_Escape);
        QTRY_VERIFY(!visible(name.constData()));
    }

    void theListNamesEveryKey() {
        signIn();
        QTest::keyClick(window(), Qt::Key_F1);
        QTRY_VERIFY(visible("shortcutsDialog"));
        QObject* list = mUi->find<QObject>("shortcutsDialog");
        QCOMPARE(list->property("title").toString(), u"Atalhos do teclado"_qs);
        QStringList keys;
        QList<QQuickItem*> keyTexts;
        collect(list->property("contentItem").value<QQuickItem*>(), u"shortcutKeys"_qs, keyTexts);
        for (QQuickItem* item : keyTexts)
            keys << item->property("text").toString();
        QCOMPARE(keys, (QStringList{u"F5 ou Ctrl+R"_qs, u"F11"_qs, u"Esc"_qs, u"Ctrl+,"_qs, u"Ctrl+P"_qs,
                                    u"F1"_qs, u"Tab e Shift+Tab"_qs, u"Espaço ou Enter"_qs}));
        // The keyboard is on its close button; Space closes it.
        QCOMPARE(window()->activeFocusItem(), mUi->findAnywhere("closeShortcutsButton"));
        QTest::keyClick(window(), Qt::Key_Space);
        QTRY_VERIFY(!visible("shortcutsDialog"));
    }

    void noKeysOnTheLogin() {
        const auto before = mServer->salesRequests();
        for (Qt::Key key : {Qt::Key_F5, Qt::Key_F1, Qt::Key_F11})
            QTest::keyClick(window(), key);
        QTest::keyClick(window(), Qt::Key_Comma, Qt::ControlModifier);
        QTest::qWait(50);
        QVERIFY(mUi->find("login"));
        QVERIFY(!visible("shortcutsDialog"));
        QVERIFY(!visible("salesSettingsDialog"));
        QCOMPARE(window()->visibility(), QWindow::Windowed);
        QCOMPARE(sent(before), (QMap<QString, qint64>{}));
    }

    // From the dashboard selector, Tab visits the header's controls, then each card's title (or its
    // title picker, and the year selector) in the cards' order, and the focused control shows a ring
    // in the theme's primary colour.
    void tabGoesThroughTheHeaderThenTheCards() {
        // Wide enough for the whole header line to show.
        window()->resize(1920, 1080);
        signIn();
        for (const QString& key : kCards)
            QTRY_VERIFY(itemNamed(window()->contentItem(), key));
        const QColor ring = primary();
        QQuickItem* first = mUi->find("dashboardSelector");
        QVERIFY(first);

        // The window without a focused control, to tell each ring from what is drawn anyway.
        window()->contentItem()->forceActiveFocus();
        QTest::qWait(50);
        const QImage plain = window()->grabWindow();
        first->forceActiveFocus(Qt::TabFocusReason);

        QStringList header;
        QStringList cards;
        QStringList cardStops;
        QList<QQuickItem*> visited;
        for (QQuickItem* item = first; item && !visited.contains(item); item = window()->activeFocusItem()) {
            visited << item;
            const QString card = cardOf(item);
            if (card.isEmpty()) {
                QVERIFY2(cards.isEmpty(), qPrintable(u"after the cards: "_qs + item->objectName()));
                header << item->objectName();
            } else {
                if (cards.isEmpty() || cards.last() != card)
                    cards << card;
                cardStops << item->objectName();
            }
            // Its ring: many more pixels of the primary colour around it than without focus.
            QTest::qWait(100);
            const QImage shot = window()->grabWindow();
            const QRect area =
                item->mapRectToScene(item->boundingRect()).toAlignedRect().adjusted(-3, -3, 3, 3);
            const int added = pixelsOf(shot, area, ring) - pixelsOf(plain, area, ring);
            QVERIFY2(added >= item->width(),
                     qPrintable(item->objectName() + u" shows no ring: "_qs + QString::number(added)));
            QTest::keyClick(window(), Qt::Key_Tab);
        }
        QCOMPARE(header, (QStringList{u"dashboardSelector"_qs, u"storesPicker"_qs, u"dateFilter"_qs,
                                      u"settingsButton"_qs, u"refreshButton"_qs, u"fullScreenButton"_qs,
                                      u"logoutButton"_qs}));
        QCOMPARE(cards, kCards);
        QCOMPARE(cardStops,
                 (QStringList{u"titlePicker"_qs, u"titleText"_qs, u"yearSelector"_qs, u"titleText"_qs,
                              u"titleText"_qs, u"titleText"_qs, u"titleText"_qs}));
        // Round: the last card hands over to the selector again.
        QCOMPARE(window()->activeFocusItem(), first);

        // Shift+Tab goes back the same way.
        QTest::keyClick(window(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(window()->activeFocusItem(), visited.last());
    }

    void tabKeepsTheFocusedControlInView_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("desktop-medium 1000") << QSize(1000, 700);
        QTest::newRow("tablet 700") << QSize(700, 700);
    }
    // Narrow, the header line and the page scroll: each control Tab lands on is brought whole into
    // every scrolling area around it, all the way round the page.
    void tabKeepsTheFocusedControlInView() {
        QFETCH(QSize, size);
        window()->resize(size);
        signIn();
        QTRY_COMPARE(window()->width(), size.width());
        for (const QString& key : kCards)
            QTRY_VERIFY(itemNamed(window()->contentItem(), key));
        const QStringList scrolling{u"headerLine"_qs, u"filtersRow"_qs, u"salesColumn"_qs};
        // The areas around the item, and whether it stands whole in each, the views at rest.
        const auto outside = [&](QQuickItem* item) {
            QStringList out;
            const QRectF at = item->mapRectToScene(item->boundingRect());
            for (QQuickItem* area = item->parentItem(); area; area = area->parentItem()) {
                if (!scrolling.contains(area->objectName()))
                    continue;
                const QRectF view = area->mapRectToScene(area->boundingRect());
                if (area->property("moving").toBool() || !view.contains(at))
                    out << area->objectName();
            }
            return out;
        };
        window()->contentItem()->forceActiveFocus();
        QTest::keyClick(window(), Qt::Key_Tab);
        QList<QQuickItem*> visited;
        QStringList areas;
        for (QQuickItem* item = window()->activeFocusItem(); item && !visited.contains(item);
             item = window()->activeFocusItem()) {
            visited << item;
            QTRY_COMPARE_WITH_TIMEOUT(outside(item), QStringList(), 2000);
            for (QQuickItem* area = item->parentItem(); area; area = area->parentItem())
                if (scrolling.contains(area->objectName()) && !areas.contains(area->objectName()))
                    areas << area->objectName();
            QTest::keyClick(window(), Qt::Key_Tab);
        }
        // The round went through the header and the cards, inside the page's scrolling column.
        QVERIFY2(visited.size() >= 8, qPrintable(QString::number(visited.size())));
        QVERIFY(areas.contains(u"salesColumn"_qs));
        QVERIFY(areas.contains(size.width() >= 850 ? u"headerLine"_qs : u"filtersRow"_qs));
    }

    // Minimised, a due tick sends nothing; back on screen it runs at once, once, and the timer is
    // armed again.
    void aMinimisedWindowHoldsTheTimedRefresh() {
        test::await(Preferences::set(DashKeys::TEMPO_REAL, true));
        signIn();
        SalesController* controller = sales();
        QVERIFY(controller->timerPending());
        QVERIFY(controller->active());

        window()->showMinimized();
        QTRY_VERIFY(!controller->active());
        const auto before = mServer->salesRequests();
        // Due now, while minimised; the arming after it is a minute again.
        test::await(controller->setTimeToUpdate(u"0"_qs));
        controller->setTimer(controller->context());
        test::await(controller->setTimeToUpdate(u"1"_qs));
        QTRY_VERIFY(controller->tickHeld());
        QTest::qWait(50);
        QCOMPARE(sent(before), (QMap<QString, qint64>{}));
        QVERIFY(!controller->updating());

        window()->showNormal();
        QTRY_VERIFY(controller->active());
        QVERIFY(controller->updating() || !sent(before).isEmpty());
        QTRY_VERIFY(!controller->updating());
        // One real-time tick: everything but the average ticket.
        QCOMPARE(sent(before), routes({"values", "by_product", "monthly_variation", "by_store", "by_seller",
                                       "by_payment_method"}));
        QVERIFY(controller->timerPending());
        QCOMPARE(controller->timerIntervalMs(), 60000);
    }

    // Ticking back to back, then signed out: the controller goes with the page and nothing more is asked.
    void noTimerOutlivesTheSession() {
        test::await(Preferences::set(DashKeys::TEMPO_REAL, true));
        signIn();
        QPointer<SalesController> controller = sales();
        test::await(controller->setTimeToUpdate(u"0"_qs));
        controller->setTimer(controller->context());
        const auto before = mServer->salesRequests();
        QTRY_VERIFY(sent(before).value(u"values"_qs) >= 2);

        QVERIFY(QMetaObject::invokeMethod(mUi->find("logoutButton"), "clicked"));
        QTRY_VERIFY_WITH_TIMEOUT(mUi->find("login"), 10000);
        QTRY_VERIFY(controller.isNull());
        // The requests of the last tick may still be reaching the server; then nothing more comes.
        auto after = mServer->salesRequests();
        QTRY_VERIFY([&] {
            const auto previous = after;
            QTest::qWait(100);
            after = mServer->salesRequests();
            return after == previous;
        }());
        QTest::qWait(300);
        QCOMPARE(sent(after), (QMap<QString, qint64>{}));
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
