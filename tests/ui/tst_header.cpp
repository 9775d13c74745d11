// The dashboard header on its own in a window: the figure texts, bones while loading, the phone grid,
// the buttons and what a screen reader reads. Rendered by the software scene graph.
#include "dashboard/skeleton_values.h"
#include "ui/register_ui.h"

#include <QAccessible>
#include <QDateTime>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <memory>

// The two fields of the sales controller that the refresh button observes.
class FakeSales : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool updating MEMBER mUpdating NOTIFY updatingChanged)
    Q_PROPERTY(QDateTime lastUpdate MEMBER mLastUpdate NOTIFY lastUpdateChanged)
public:
    bool mUpdating = false;
    // Day, month, hour and minute are all single digits, and day and month differ, so the expected
    // "05/03/2024 09:07" shows both the zero padding and the day-first order.
    QDateTime mLastUpdate{QDate(2024, 3, 5), QTime(9, 7)};
Q_SIGNALS:
    // Writing a MEMBER property through setProperty() emits its NOTIFY signal when the value
    // changes; assigning the field directly emits nothing. Tests that want QML bindings to follow
    // must therefore go through setProperty().
    void updatingChanged();
    void lastUpdateChanged();
};

namespace {
// The root is a Window, so creating this component yields the test's window itself. The three int
// properties count command calls for counter() to read, and %1 marks where show() inserts further
// header properties.
const char* const host = R"(
import QtQuick
import Wexo.Ui
Window {
    id: window
    width: 1600
    height: 300
    visible: true
    property int refreshes: 0
    property int settingsOpened: 0
    property int logouts: 0
    DashboardHeader {
        objectName: "header"
        width: window.width
        filters: [
            Rectangle { objectName: "filterA"; width: 60; height: 30 },
            Rectangle { objectName: "filterB"; width: 60; height: 30 }
        ]
        dashboardsController: QtObject {
            property string currentPage: "sales-dashboard"
            property var dashboards: [{ key: "sales-dashboard", name: "Vendas", dashboard: "" }]
            function changePage(key) { currentPage = key; }
        }
        %1
    }
}
)";
// This text lands inside DashboardHeader in the same QML document, which is why the id `window`
// resolves here. Each trigger adds one to its own counter on the root.
const char* const withActions = R"(
        refreshCommand: RefreshCommand { onTriggered: window.refreshes++ }
        settingsCommand: SettingsCommand { onTriggered: window.settingsOpened++ }
        logoutCommand: LogoutCommand { onTriggered: window.logouts++ }
)";

// A key figure as the sales controller hands it to QML, its text written once in C++.
QVariantMap figure(const QString& title, const QVariant& value, bool isMoney = false,
                   const QString& suffix = {}) {
    return HeaderValue{title, value, QString(), isMoney, suffix}.toVariantMap();
}

// figures(4) gives "Figura 0" to "Figura 3" with the values 0, 1000, 2000 and 3000. A count of
// zero gives an empty list.
QVariantList figures(int count) {
    QVariantList list;
    for (int i = 0; i < count; ++i)
        list.append(figure(u"Figura %1"_qs.arg(i), i * 1000));
    return list;
}

QString accessible(QObject* item, QAccessible::Text which = QAccessible::Name) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(item);
    return iface ? iface->text(which) : u"<none>"_qs;
}
} // namespace

// The QML engine is shared by all tests while the window is built anew by show() and dropped by
// cleanup(). Members are destroyed in reverse order, so mEngine has to stay declared before
// mWindow: a window still alive at the end then goes before the engine it came from.
class TestHeader : public QObject {
    Q_OBJECT
    QQmlEngine mEngine;
    std::unique_ptr<QQuickWindow> mWindow;
    // Not owned: it points into the item tree of mWindow and is valid just as long as that window.
    QQuickItem* mHeader = nullptr;

    // Builds the window from `host` with `extra` in place of %1, waits until it is exposed and
    // then looks up the header. With the default empty `extra` the header gets no commands at all.
    void show(const char* extra = "") {
        QQmlComponent component(&mEngine);
        component.setData(QByteArray(host).replace("%1", extra), QUrl(u"qrc:/tst_header/host.qml"_qs));
        // The cast gives null both when the QML fails to compile and when its root is not a
        // window. In the first case errorString() in the next check tells why.
        mWindow.reset(qobject_cast<QQuickWindow*>(component.create()));
        QVERIFY2(mWindow, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(mWindow.get()));
        // The lookup walks mWindow's content, so the window has to be stored before this.
        mHeader = item("header");
        QVERIFY(mHeader);
    }
    // Repeated items have a parent item but no parent object: walk the visual tree.
    static void collect(QQuickItem* from, const QString& name, QList<QQuickItem*>& found) {
        // Depth first, and it goes on below a match too. `from` itself is not compared, so a
        // search started at a tile finds what is inside it. `from` must not be null.
        for (QQuickItem* child : from->childItems()) {
            if (child->objectName() == name)
                found.append(child);
            collect(child, name, found);
        }
    }
    // Takes the first match in the order of items(), or null when nothing has that name, since
    // value(0) of an empty list is a default-constructed pointer.
    QQuickItem* item(const char* name) const { return items(name).value(0); }
    QList<QQuickItem*> items(const char* name) const {
        QList<QQuickItem*> found;
        collect(mWindow->contentItem(), QString::fromLatin1(name), found);
        // Top to bottom, then left to right: a tile at y 0, x 273 comes before one at y 60, x 0.
        // The positions are relative to each item's own parent, so the order is a reading order
        // among siblings, not across the whole window.
        std::sort(found.begin(), found.end(), [](QQuickItem* a, QQuickItem* b) {
            return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
        });
        return found;
    }
    // The click is sent to the window at the target's centre in scene coordinates, so normal hit
    // testing decides who receives it. A disabled button therefore stays untouched, which
    // refreshTurnsWhileUpdating() relies on.
    void click(QQuickItem* target) {
        QVERIFY(target);
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(mWindow.get(), Qt::LeftButton, {}, centre.toPoint());
    }
    // Unlike item(), this looks inside one tile and takes the first match in tree order without
    // sorting. Names that recur in each tile need it. Null when there is none.
    static QQuickItem* part(QQuickItem* tile, const char* name) {
        QList<QQuickItem*> found;
        collect(tile, QString::fromLatin1(name), found);
        return found.value(0);
    }
    // A misspelt name reads as 0, because the invalid QVariant of an unknown property converts to
    // 0.
    int counter(const char* name) const { return mWindow->property(name).toInt(); }
    // The header at `width` with its six figures and every button: wider than a narrow window.
    void showNarrow(int width) {
        // The window opens 1600 wide and is shrunk once the figures are in. The header's width is
        // bound to the window's, and the resize may arrive later, hence the retrying comparison.
        show(withActions);
        mHeader->setProperty("figures", figures(6));
        mWindow->resize(width, 300);
        QTRY_COMPARE(mHeader->width(), qreal(width));
    }
    qreal contentX() const { return item("headerLine")->property("contentX").toReal(); }
    // The largest scroll offset: content 1400 wide in a line of 1000 gives 400. It is zero or
    // negative when everything fits.
    qreal lastX() const {
        QQuickItem* line = item("headerLine");
        return line->property("contentWidth").toReal() - line->width();
    }
    // The line's own edge control of that name.
    QQuickItem* edge(const char* name) const {
        // The phone grid uses the same names for its fades and chevrons, so the search starts at
        // the line. Anything but exactly one match gives null, which makes an ambiguous name fail
        // in the caller.
        QList<QQuickItem*> found;
        collect(item("headerLine"), QString::fromLatin1(name), found);
        return found.size() == 1 ? found.first() : nullptr;
    }
    // Whether the window's items took the wheel turned over the middle of the line.
    bool wheel(QPoint pixels, QPoint angle) {
        QQuickItem* line = item("headerLine");
        const QPointF at = line->mapToScene(QPointF(line->width() / 2, line->height() / 2));
        QWheelEvent event(at, mWindow->mapToGlobal(at), pixels, angle, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // Events start out accepted. Clearing the flag first means that a true result can come
        // only from a receiver that took the wheel.
        event.setAccepted(false);
        QGuiApplication::sendEvent(mWindow.get(), &event);
        return event.isAccepted();
    }

private Q_SLOTS:
    // Runs once before all tests, as the host document imports Wexo.Ui and could not be compiled
    // without the registration.
    void initTestCase() { registerUi(mEngine); }
    // Runs after each test and each data row, so no scroll position, focus or counter carries
    // over. The borrowed header pointer is cleared before the window that owns the item goes.
    void cleanup() {
        mHeader = nullptr;
        mWindow.reset();
    }

    void figureText_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("isMoney");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("text");
        // Money has dots between thousands, a comma and two decimals. The whole number in the next
        // row gets the dots but no decimals.
        QTest::newRow("money") << QVariant(29715042.12) << true << QString() << u"R$ 29.715.042,12"_qs;
        QTest::newRow("whole") << QVariant(29715LL) << false << QString() << u"29.715"_qs;
        // The value still counts as money, so it keeps two decimals (50.5 becomes "50,50"), but
        // the suffix takes the place of "R$".
        QTest::newRow("suffix drops the symbol") << QVariant(50.5) << true << u"%"_qs << u"50,50 %"_qs;
        // The minus stands after the currency symbol, not before it.
        QTest::newRow("negative money") << QVariant(-12.5) << true << QString() << u"R$ -12,50"_qs;
        QTest::newRow("short") << QVariant(999) << false << QString() << u"999"_qs;
    }
    // The tile shows the figure's text and a screen reader reads its title and that text.
    void figureText() {
        QFETCH(QVariant, value);
        QFETCH(bool, isMoney);
        QFETCH(QString, suffix);
        QFETCH(QString, text);
        show();
        mHeader->setProperty("figures", QVariantList{figure(u"Venda"_qs, value, isMoney, suffix)});
        QQuickItem* tile = item("figure");
        QVERIFY(tile);
        QCOMPARE(part(tile, "figureBox")->property("text").toString(), text);
        // The accessible name is title, space, text, for example "Venda R$ -12,50".
        QCOMPARE(accessible(tile), u"Venda "_qs + text);
        QCOMPARE(QAccessible::queryAccessibleInterface(tile)->role(), QAccessible::StaticText);
    }

    void placeholderFiguresAreBonesWhileLoading() {
        show(withActions);
        mHeader->setProperty("figures", QVariant::fromValue(toVariantList(salesHeaderSkeletonValues())));
        mHeader->setProperty("loadingValues", true);
        // These same pointers are used again after loadingValues is switched off, so the test also
        // depends on the tiles being kept, not rebuilt, when loading ends.
        const QList<QQuickItem*> tiles = items("figure");
        QCOMPARE(tiles.size(), 6);
        QStringList titles;
        for (QQuickItem* tile : tiles) {
            titles << tile->property("title").toString();
            // Bones under the shimmer every placeholder shares, in place of the boxes.
            QQuickItem* bone = part(tile, "bone");
            QVERIFY(bone->property("active").toBool());
            QVERIFY(part(bone, "skeletonBones")->isVisible());
            // The content is made transparent instead of invisible.
            QCOMPARE(part(bone, "skeletonContent")->opacity(), 0.0);
        }
        QCOMPARE(titles, (QStringList{u"Venda"_qs, u"Custo"_qs, u"Lucro"_qs, u"Pedidos"_qs,
                                      u"Ticket Médio"_qs, u"Markup"_qs}));
        // The buttons stay usable under the bones.
        click(item("settingsButton"));
        QCOMPARE(counter("settingsOpened"), 1);

        mHeader->setProperty("loadingValues", false);
        for (QQuickItem* tile : tiles) {
            QQuickItem* bone = part(tile, "bone");
            QVERIFY(!part(bone, "skeletonBones")->isVisible());
            QCOMPARE(part(bone, "skeletonContent")->opacity(), 1.0);
            QVERIFY(part(tile, "titleBox")->isVisible());
        }
    }

    // Three figures need one row of 50 and get a grid of 55. Four need two rows, 110 in all, but
    // the grid stays at 55 and scrolls. Six fill both rows and the grid grows to 110.
    void phoneGridHeight_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<qreal>("height");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("3") << 3 << 55.0 << false;
        QTest::newRow("4") << 4 << 55.0 << true;
        QTest::newRow("6") << 6 << 110.0 << false;
    }
    void phoneGridHeight() {
        QFETCH(int, count);
        QFETCH(qreal, height);
        QFETCH(bool, scrolls);
        show();
        mWindow->resize(400, 300);
        QTRY_COMPARE(mHeader->width(), 400.0);
        // The phone layout is switched on by this property; the test sets it explicitly besides
        // narrowing the window to 400.
        mHeader->setProperty("compact", true);
        mHeader->setProperty("figures", figures(count));
        QQuickItem* grid = item("figureGrid");
        QCOMPARE(grid->height(), height);
        QCOMPARE(grid->width(), 400.0);
        // Rounds up to full rows of three: 3 gives 1, while 4 and 6 both give 2. The next line
        // turns that into 50 for one row and 2 * 50 + 10 = 110 for two.
        const int rows = (count + 2) / 3;
        QTRY_COMPARE(grid->property("contentHeight").toReal(), rows * 50.0 + (rows - 1) * 10.0);
        QCOMPARE(grid->property("contentHeight").toReal() > grid->height(), scrolls);
        // A fade over the bottom says there is more; a scroll of its own takes the grid, no chevrons.
        QCOMPARE(part(grid, "fadeEnd")->isVisible(), scrolls);
        QVERIFY(!part(grid, "fadeStart")->isVisible());
        QVERIFY(!part(grid, "scrollEnd")->isVisible());
        QVERIFY(grid->isVisible());
        QVERIFY(!item("headerLine")->isVisible());
        // items() sorts by y, then x, so index 2 is the right-hand tile of the first row.
        const QList<QQuickItem*> tiles = items("gridFigure");
        QCOMPARE(tiles.size(), count);
        QCOMPARE(tiles.at(0)->height(), 50.0);
        // Three across with 10 between them fill the width.
        QCOMPARE(tiles.at(2)->x() + tiles.at(2)->width(), 400.0);
        // The page's filters move into the phone's row.
        QCOMPARE(item("filterA")->parentItem(), item("filterB")->parentItem());
        QVERIFY(item("filtersRow")->isAncestorOf(item("filterA")));
    }

    // Without commands, settings and refresh disappear, while logout stays visible but disabled.
    // Full screen needs no command. In this wide layout the filters sit in the scrolling line, in
    // the order they were given.
    void withoutActionsNoSettingsNorRefresh() {
        show();
        QVERIFY(!item("settingsButton")->isVisible());
        QVERIFY(!item("refreshButton")->isVisible());
        QVERIFY(item("fullScreenButton")->isVisible());
        QVERIFY(item("logoutButton")->isVisible());
        QVERIFY(!item("logoutButton")->isEnabled());
        QVERIFY(item("dashboardSelector")->isVisible());
        QVERIFY(item("headerLine")->isAncestorOf(item("filterA")));
        QVERIFY(item("filterA")->x() < item("filterB")->x());
    }

    void actionsAreCalledByMouseAndKeyboard() {
        show(withActions);
        QVERIFY(item("settingsButton")->isVisible());
        QVERIFY(item("refreshButton")->isVisible());
        click(item("refreshButton"));
        QCOMPARE(counter("refreshes"), 1);
        QQuickItem* logout = item("logoutButton");
        // Key events go to the window's focused item, so the button needs focus first. Space and
        // Return each trigger it once, which makes two logouts.
        logout->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(mWindow.get(), Qt::Key_Space);
        QTest::keyClick(mWindow.get(), Qt::Key_Return);
        QCOMPARE(counter("logouts"), 2);
    }

    void refreshTurnsWhileUpdating() {
        FakeSales sales;
        show(withActions);
        // The pointer is wrapped as a plain QObject*, and QML then finds `updating` and
        // `lastUpdate` by name through the meta-object.
        mHeader->setProperty("salesController", QVariant::fromValue<QObject*>(&sales));
        QQuickItem* button = item("refreshButton");
        auto* glyph = button->property("glyphItem").value<QQuickItem*>();
        // Looked up among the button's QObject children, because collect() walks visual items and
        // would miss an object that is not one.
        QObject* turn = button->findChild<QObject*>(u"refreshTurn"_qs);
        QVERIFY(glyph && turn);
        QCOMPARE(button->property("hoverText").toString(), u"Última atualização: 05/03/2024 09:07"_qs);
        QVERIFY(!turn->property("running").toBool());

        sales.setProperty("updating", true);
        QVERIFY(turn->property("running").toBool());
        QVERIFY(!button->isEnabled());
        // The rotation starts from zero and grows as time passes, so this waits, whereas `running`
        // and the disabled state must follow the signal at once.
        QTRY_VERIFY(glyph->rotation() > 0);
        click(button);
        QCOMPARE(counter("refreshes"), 0);

        sales.setProperty("lastUpdate", QDateTime(QDate(2025, 1, 1), QTime(0, 0)));
        sales.setProperty("updating", false);
        QVERIFY(!turn->property("running").toBool());
        // Stopping must put the glyph upright again immediately, not leave it at the angle it had
        // reached.
        QCOMPARE(glyph->rotation(), 0.0);
        QVERIFY(button->isEnabled());
        QCOMPARE(button->property("hoverText").toString(), u"Última atualização: 01/01/2025 00:00"_qs);
        QCOMPARE(accessible(button), u"Última atualização: 01/01/2025 00:00"_qs);
        click(button);
        QCOMPARE(counter("refreshes"), 1);
    }

    // The window system may apply a visibility change late, so both switches are awaited before
    // the button's text and glyph are compared. Those follow the window's actual state.
    void fullScreenOnAndOff() {
        show();
        QQuickItem* button = item("fullScreenButton");
        QCOMPARE(mWindow->visibility(), QWindow::Windowed);
        QCOMPARE(button->property("hoverText").toString(), u"Entrar no modo tela cheia"_qs);
        QCOMPARE(button->property("glyph").toString(), u"\ue5d0"_qs);
        click(button);
        QTRY_COMPARE(mWindow->visibility(), QWindow::FullScreen);
        QCOMPARE(button->property("hoverText").toString(), u"Sair do modo tela cheia"_qs);
        QCOMPARE(button->property("glyph").toString(), u"\ue5d1"_qs);
        click(button);
        QTRY_COMPARE(mWindow->visibility(), QWindow::Windowed);
        QCOMPARE(button->property("hoverText").toString(), u"Entrar no modo tela cheia"_qs);
    }

    void wheelScrollsTheLineSideways_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<qreal>("startX");
        QTest::addColumn<QPoint>("pixels");
        QTest::addColumn<QPoint>("angle");
        QTest::addColumn<qreal>("moved");
        QTest::addColumn<bool>("taken");
        // A wheel angle moves the line by half its size in the opposite direction: -120 gives +60,
        // and 120 from offset 100 gives -60, ending at 40.
        QTest::newRow("wheel down goes right") << 700 << 0.0 << QPoint() << QPoint(0, -120) << 60.0 << true;
        QTest::newRow("wheel up goes left") << 700 << 100.0 << QPoint() << QPoint(0, 120) << -60.0 << true;
        QTest::newRow("sideways wheel") << 1000 << 0.0 << QPoint() << QPoint(-240, 0) << 120.0 << true;
        // When pixels are present they count one to one and the angle is ignored: 25 moves the
        // line from 50 to 25, where half of 75 would have been 37.5. The small vertical part adds
        // nothing.
        QTest::newRow("touchpad swipe by pixels")
            << 700 << 50.0 << QPoint(25, 3) << QPoint(75, 9) << -25.0 << true;
        // Nothing more that way, or nothing to scroll: the page below gets the wheel.
        QTest::newRow("up at the start passes on")
            << 700 << 0.0 << QPoint() << QPoint(0, 120) << 0.0 << false;
        QTest::newRow("everything fits") << 1600 << 0.0 << QPoint() << QPoint(0, -120) << 0.0 << false;
    }
    void wheelScrollsTheLineSideways() {
        QFETCH(int, width);
        QFETCH(qreal, startX);
        QFETCH(QPoint, pixels);
        QFETCH(QPoint, angle);
        QFETCH(qreal, moved);
        QFETCH(bool, taken);
        showNarrow(width);
        QCOMPARE(lastX() > 0, width < 1600);
        // Sets the starting offset directly. The check after the wheel does not wait either, so
        // wheel scrolling has to take effect at once without a glide.
        item("headerLine")->setProperty("contentX", startX);
        QCOMPARE(wheel(pixels, angle), taken);
        QCOMPARE(contentX(), startX + moved);
        if (width < 1600) {
            // Never past the end however far it turns.
            for (int i = 0; i < 100; ++i)
                wheel({}, {0, -120});
            QCOMPARE(contentX(), lastX());
            // At the end, a further turn the same way is left for the page, just as at the start.
            QVERIFY(!wheel({}, {0, -120}));
        }
    }

    void chevronsShowWhereThereIsMore() {
        showNarrow(1000);
        QQuickItem* back = edge("scrollStart");
        QQuickItem* forward = edge("scrollEnd");
        QVERIFY(back && forward);
        QVERIFY(!back->isVisible());
        QVERIFY(forward->isVisible());
        QVERIFY(edge("fadeEnd")->isVisible());
        QVERIFY(!edge("fadeStart")->isVisible());
        QCOMPARE(accessible(forward), u"Rolar para a direita"_qs);
        QCOMPARE(accessible(back), u"Rolar para a esquerda"_qs);
        QCOMPARE(QAccessible::queryAccessibleInterface(forward)->role(), QAccessible::Button);
        // Out of the Tab chain: Tab brings hidden controls into view instead.
        QVERIFY(!forward->activeFocusOnTab());
        // The chevron stands over the line's right end.
        const QRectF line = item("headerLine")->mapRectToScene(item("headerLine")->boundingRect());
        const QRectF at = forward->mapRectToScene(forward->boundingRect());
        QVERIFY(line.contains(at) && at.right() > line.right() - 10);

        click(forward);
        // About a page, not all the way.
        QTRY_COMPARE(contentX(), std::min(lastX(), 0.8 * 1000));
        QVERIFY(back->isVisible());
        QVERIFY(edge("fadeStart")->isVisible());
        // Clicks on until the chevron hides at the end. The limit of ten turns a chevron that
        // stays visible into a failed comparison below instead of an endless loop.
        for (int i = 0; i < 10 && forward->isVisible(); ++i) {
            const qreal before = contentX();
            click(forward);
            QTRY_VERIFY(contentX() > before);
            // Waits for the line to rest exactly one page on, or at the end, because the next turn
            // takes its starting offset from here.
            QTRY_VERIFY(!item("headerLine")->property("moving").toBool() &&
                        contentX() == std::min(lastX(), before + 800));
        }
        QCOMPARE(contentX(), lastX());
        QVERIFY(!forward->isVisible());
        QVERIFY(!edge("fadeEnd")->isVisible());
        click(back);
        // One page back from the end, but not below zero: a last offset of 900 gives 100, one of
        // 600 gives 0.
        QTRY_COMPARE(contentX(), std::max(0.0, lastX() - 800));
        QVERIFY(forward->isVisible());

        // Wide enough for everything: no fades, no chevrons.
        mWindow->resize(1600, 300);
        // Widening the window must also bring the scrolled line back to its start, or the controls
        // on the left would stay out of view.
        QTRY_COMPARE(contentX(), 0.0);
        QTRY_VERIFY(!forward->isVisible() && !back->isVisible());
        QVERIFY(!edge("fadeEnd")->isVisible() && !edge("fadeStart")->isVisible());
    }

    void tabKeepsTheFocusedControlInView_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("700") << 700;
        QTest::newRow("1000") << 1000;
    }
    // Each control Tab lands on glides whole into the line's visible part; Shift+Tab back too.
    void tabKeepsTheFocusedControlInView() {
        QFETCH(int, width);
        showNarrow(width);
        mWindow->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(mWindow.get()));
        QQuickItem* line = item("headerLine");
        // True only once the line is at rest with the control's whole rectangle inside it, both in
        // scene coordinates. A control merely passing through during a glide does not count.
        const auto whole = [&](QQuickItem* control) {
            const QRectF view = line->mapRectToScene(line->boundingRect());
            const QRectF at = control->mapRectToScene(control->boundingRect());
            return !line->property("moving").toBool() && view.contains(at);
        };
        QQuickItem* first = item("dashboardSelector");
        first->forceActiveFocus(Qt::TabFocusReason);
        QStringList visited;
        // Records the focused control, then presses Tab until focus is back at the first. If it
        // never wraps, the loop ends after ten steps and the list comparison fails.
        for (int i = 0; i < 10; ++i) {
            QQuickItem* focused = mWindow->activeFocusItem();
            QVERIFY(line->isAncestorOf(focused));
            QTRY_VERIFY2(whole(focused), qPrintable(focused->objectName()));
            visited << focused->objectName();
            QTest::keyClick(mWindow.get(), Qt::Key_Tab);
            if (mWindow->activeFocusItem() == first)
                break;
        }
        QCOMPARE(visited, (QStringList{u"dashboardSelector"_qs, u"settingsButton"_qs, u"refreshButton"_qs,
                                       u"fullScreenButton"_qs, u"logoutButton"_qs}));
        // The last one is at the very end, so the line had to go all the way.
        QVERIFY(lastX() > 0);
        // Focus is on the first control again, so Shift+Tab wraps to logout at the far end and the
        // plain Tab after it wraps back, taking the line from one end to the other both ways.
        QTest::keyClick(mWindow.get(), Qt::Key_Tab, Qt::ShiftModifier);
        QTRY_COMPARE(contentX(), lastX());
        QVERIFY(whole(item("logoutButton")));
        QTest::keyClick(mWindow.get(), Qt::Key_Tab);
        QTRY_COMPARE(contentX(), 0.0);
        QVERIFY(whole(first));
    }

    void buttonsAndSelectorAreNamedAsShown() {
        show(withActions);
        // The refresh button is left out: its name contains the last update time and is checked in
        // refreshTurnsWhileUpdating().
        const std::pair<const char*, QString> named[] = {
            {"settingsButton", u"Acessar as configurações do dashboard"_qs},
            {"fullScreenButton", u"Entrar no modo tela cheia"_qs},
            {"logoutButton", u"Deslogar do Banco de Dados atual"_qs},
        };
        for (const auto& [name, text] : named) {
            QCOMPARE(accessible(item(name)), text);
            QCOMPARE(accessible(item(name), QAccessible::Description), text);
            QCOMPARE(QAccessible::queryAccessibleInterface(item(name))->role(), QAccessible::Button);
        }
        // The selector reads the display name of the current page: the key "sales-dashboard" in
        // the host's controller leads to "Vendas".
        QCOMPARE(accessible(item("dashboardSelector")), u"Vendas"_qs);
    }
};

// Supplies main() and runs the private slots as tests. The .moc include after it is needed because
// the Q_OBJECT classes are defined in a .cpp file.
QTEST_MAIN(TestHeader)
#include "tst_header.moc"
