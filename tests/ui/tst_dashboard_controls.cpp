// The dashboard's shared pieces in a window of their own: size classes as the window is resized,
// the placeholder bones, the store selector, the card's placement, and what a screen reader hears.
// Rendered by the software scene graph.
#include "await_task.h"
#include "charts/items/shimmer_clock.h"
#include "session/auth_controller.h"
#include "session/initializers.h"
#include "session/preference_utils.h"
#include "ui/register_ui.h"
#include "ui/size_class.h"
#include "ui/skeleton_bones.h"
#include "ui/system_color_scheme.h"

#include <QAccessible>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>

using charts::ShimmerClock;

namespace {

// Builds small QML windows around the shared Wexo.Ui pieces and checks how they look, move, take
// keys and describe themselves. show() compiles a test's text with these imports in front and a
// Window around it, and find() then reaches the items by object name. Engine and window are made
// afresh for each data row, while the preference setup and the accessibility switch are done once,
// in initTestCase(). The shimmer clock is shared between tests, so the one that checks it first
// waits for it to be still.
const QByteArray imports = "import QtQuick\nimport QtQuick.Layouts\nimport Wexo.Ui\n";

// The colour most of a horizontal run of pixels has: the shimmer's band covers at most a third of it.
QColor mostOf(const QImage& image, int y, int from, int to) {
    // Takes the median by grey level of every third pixel. A run of 90 gives 30 samples, of which
    // the band holds about 10; sorted, those gather at one end, so sample 15 is plain colour. The
    // run must not be empty, or there is no middle sample to read.
    QList<QRgb> seen;
    for (int x = from; x < to; x += 3)
        seen.append(image.pixel(x, y));
    std::sort(seen.begin(), seen.end(), [](QRgb a, QRgb b) { return qGray(a) < qGray(b); });
    return QColor(seen.at(seen.size() / 2));
}

// Compares channel by channel, bounds included, and leaves alpha out. With the default of 3, a
// channel of 238 accepts 235 to 241.
bool near(const QColor& a, const QColor& b, int by = 3) {
    return qAbs(a.red() - b.red()) <= by && qAbs(a.green() - b.green()) <= by &&
           qAbs(a.blue() - b.blue()) <= by;
}

} // namespace

class TestDashboardControls : public QObject {
    Q_OBJECT
    QTemporaryDir mProfile;
    // Declared before the window so that it is destroyed after it: members go in reverse order,
    // and the window's QML objects still need their engine while they are torn down.
    std::unique_ptr<QQmlEngine> mEngine;
    std::unique_ptr<QQuickWindow> mWindow;

    // A window holding `body`, shown at `width` × `height`.
    QQuickWindow* show(const QByteArray& body, int width = 1000, int height = 700) {
        // The component can go when show() returns, since the window it creates lives on in
        // mWindow. A second call within one test would destroy the first window.
        QQmlComponent component(mEngine.get());
        component.setData(imports + "Window { color: Theme.background\n" + body + "\n}", QUrl());
        // create() gives null when the text does not compile, and the cast passes that null on.
        // The branch below then prints the QML errors, without which a test would report only that
        // show() failed.
        mWindow.reset(qobject_cast<QQuickWindow*>(component.create()));
        if (!mWindow) {
            qWarning() << component.errorString();
            return nullptr;
        }
        mWindow->resize(width, height);
        mWindow->show();
        // A window that is never exposed also yields null, so a test's QVERIFY(show(...)) covers
        // both a QML error and a window that did not appear.
        if (!QTest::qWaitForWindowExposed(mWindow.get()))
            return nullptr;
        return mWindow.get();
    }
    // Matches on name and type together and returns null when either does not fit. Most callers
    // use the result at once, so a renamed object in the QML shows up as a null pointer here.
    template <class T = QQuickItem> T* find(const char* name) const {
        return mWindow->findChild<T*>(QString::fromLatin1(name));
    }
    SystemColorScheme* system() {
        // Looked up through the current engine, so this is the same object that QML in this test's
        // window sees, and a change made on it reaches the bindings there.
        return mEngine->singletonInstance<SystemColorScheme*>(
            qmlTypeId("Wexo.Ui", 1, 0, "SystemColorScheme"));
    }
    QImage grab(const char* shot) {
        QImage image = mWindow->grabWindow();
        // With WEXO_SHOTS set to a directory, each grab is also written there as a PNG. The
        // directory has to exist, because QImage::save does not create one; the picture is
        // returned either way.
        if (!qEnvironmentVariableIsEmpty("WEXO_SHOTS"))
            image.save(qEnvironmentVariable("WEXO_SHOTS") + QLatin1Char('/') + QString::fromLatin1(shot) +
                       QStringLiteral(".png"));
        return image;
    }

private Q_SLOTS:
    void initTestCase() {
        // On Linux, Qt's standard paths take the configuration directory from this variable. It is
        // pointed at the temporary profile before startUp() runs, so paths resolved from then on
        // land there and not in the user's own settings.
        qputenv("XDG_CONFIG_HOME", mProfile.path().toUtf8());
        AuthController::setSecretsInMemory(true);
        PreferenceUtils::close();
        test::await(startUp());
        // Qt normally turns accessibility on when an assistive client asks for it. No such client
        // runs during the test, so it is turned on by hand.
        QAccessible::setActive(true);
    }
    void init() {
        // QTest calls init() before each data row as well as each plain test, so a row starts with
        // new engine-owned singletons. The types must be registered before show() compiles text
        // that imports them.
        mEngine = std::make_unique<QQmlEngine>();
        registerUi(*mEngine);
    }
    void cleanup() {
        // The window goes before the engine its objects belong to, and the AuthController instance
        // is dropped last, once no QML object of this test is left.
        mWindow.reset();
        mEngine.reset();
        AuthController::destroyInstance();
    }

    // Every binding that reads the class is evaluated again as the window crosses a breakpoint.
    void theSizeClassFollowsTheWindowWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("switched"); // switchBy("d", "p", "t")
        QTest::addColumn<QString>("noTablet"); // switchBy("d", "p")
        QTest::addColumn<QString>("swth");     // swth(type, {defaultValue: "x", phone: "p", desktop: "d"})
        QTest::newRow("499") << 499 << int(SizeClass::Phone) << "p"
                             << "p"
                             << "p";
        // The tablet's lower bound is inclusive: 499 is still a phone, 500 is not. switchBy
        // without a third value gives a tablet the desktop's "d", while swth finds no tablet key
        // and gives the default "x".
        QTest::newRow("500") << 500 << int(SizeClass::Tablet) << "t"
                             << "d"
                             << "x";
        QTest::newRow("501") << 501 << int(SizeClass::Tablet) << "t"
                             << "d"
                             << "x";
        QTest::newRow("849") << 849 << int(SizeClass::Tablet) << "t"
                             << "d"
                             << "x";
        // 849 and 851 stand on either side of the next bound. switchBy counts a medium desktop as
        // a desktop, but swth does not borrow the desktop key for it and still gives "x".
        QTest::newRow("851") << 851 << int(SizeClass::DesktopMedium) << "d"
                             << "d"
                             << "x";
        QTest::newRow("1199") << 1199 << int(SizeClass::DesktopMedium) << "d"
                              << "d"
                              << "x";
        // From here swth gives "d", because the class now matches its desktop key exactly.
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
        // The row for 849 starts at 1300 and shrinks past two bounds; the row for 851 starts at
        // 400 and grows past two. A class computed only once, at creation, would therefore fail.
        mWindow->resize(width, 600);
        auto* probe = find("probe");
        // Polling the type lets the resize arrive and the bindings run. The properties below are
        // read once, on the strength of this wait.
        QTRY_COMPARE(probe->property("type").toInt(), type);
        // The order is that of the probe's array: phone, tablet, medium desktop. There is no flag
        // for the full desktop, so at 1201 and 3840 all three must be false.
        const QVariantList flags = probe->property("flags").toList();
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
        // At 400 wide the class is phone, whose value is undefined. The result must be the first
        // argument, 7, and not the tablet's 3.
        QCOMPARE(find("probe")->property("v").toInt(), 7);
    }

    // Texts become bars of their own length, shapes bones of their shape, a shape with others drawn
    // over it a grey box; the real content is not seen.
    void bonesTakeTheShapeOfTheContent() {
        QVERIFY(show(R"(
            Skeleton {
                objectName: "skeleton"
                active: true
                anchors.fill: parent
                Column {
                    anchors.fill: parent
                    spacing: 10
                    Text { objectName: "short"; text: "AAAAAAAAAAAAAAAA"; font.pixelSize: 20; color: "red" }
                    Text { objectName: "long"; text: "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"; font.pixelSize: 20; color: "red" }
                    Text { objectName: "centred"; width: 600; horizontalAlignment: Text.AlignHCenter; text: "AAAA"; font.pixelSize: 20 }
                    Item {
                        width: parent.width; height: 60
                        Rectangle { objectName: "box"; anchors.fill: parent; radius: 6; color: "red" }
                        Rectangle { objectName: "dot"; x: 10; y: 10; width: 20; height: 20; radius: 10; color: "red" }
                    }
                    Item { width: 50; height: 50 }
                    Rectangle { width: 50; height: 50; color: "transparent" }
                }
            })",
                     800, 400));
        auto* bones = find<SkeletonBones>("skeletonBones");
        QVERIFY(bones && bones->isVisible());
        // Hidden by opacity and not by visibility: a Column leaves invisible children out of its
        // layout, and the bones need the content's real positions and sizes. Being disabled keeps
        // the unseen items from taking input.
        QCOMPARE(find("skeletonContent")->opacity(), 0.0);
        QVERIFY(!find("skeletonContent")->isEnabled());

        // The bones come in the order the content is declared, and the indexes below rely on it: 0
        // to 2 are the texts, 3 is the box and 4 the dot.
        const QList<SkeletonBones::Bone> found = bones->bones();
        QCOMPARE(
            found.size(),
            5); // three texts, the box and the dot on it; the spacer and the clear rectangle draw nothing
        for (int i = 0; i < 3; ++i) {
            const char* name = i == 0 ? "short" : i == 1 ? "long" : "centred";
            auto* text = find(name);
            // Each of these texts is a single line, so its content height is the height of one
            // line.
            const double lineHeight = text->property("contentHeight").toDouble();
            QCOMPARE(found[i].kind, SkeletonBones::TextBar);
            // The bar follows the painted text and not the item: the centred text's item is 600
            // wide, but its bar may cover only the letters. Up to a pixel of difference is allowed
            // for rounding.
            QVERIFY2(qAbs(found[i].rect.width() - text->property("contentWidth").toDouble()) < 1.0, name);
            QCOMPARE(found[i].radius, 0.2 * lineHeight);
            QVERIFY(found[i].rect.height() <= lineHeight);
        }
        QVERIFY(found[1].rect.width() > 2 * found[0].rect.width());
        QCOMPARE(found[2].rect.center().x(), 300.0); // a centred text's bar sits where the text sits
        auto* box = find("box");
        // Bones are stored in the coordinates of the bones item, so the box's own rectangle is
        // mapped there before the two are compared.
        QCOMPARE(found[3].rect, box->mapRectToItem(bones, box->boundingRect()));
        QCOMPARE(found[3].radius, 6.0);
        QCOMPARE(found[3].kind, SkeletonBones::Box);
        auto* dot = find("dot");
        QCOMPARE(found[4].rect, dot->mapRectToItem(bones, dot->boundingRect()));
        // Nothing is drawn over the dot, so it stays a Shape, while the box beneath it became a
        // Box.
        QCOMPARE(found[4].kind, SkeletonBones::Shape);

        const QImage image = grab("skeleton_light");
        // Pixels are looked up with scene coordinates, which match the grabbed image as long as
        // one scene unit is one pixel.
        const QRectF boxRect = box->mapRectToScene(box->boundingRect());
        // The dot covers 10 to 30 of the box's 60 rows, so row 45 is 15 clear of the dot and 15
        // clear of the bottom edge.
        const int y = int(boxRect.top() + 45); // below the dot
        QVERIFY(near(mostOf(image, y, 0, int(boxRect.width())), QColor(0xEE, 0xEE, 0xEE)));
        // The texts, box and dot are mostly pure red, where red less green is 255; a grey gives 0.
        // A limit of 60 leaves room for tinted pixels yet catches content that is even partly
        // visible. Every second pixel in each direction is looked at.
        for (int x = 0; x < image.width(); x += 2)
            for (int yy = 0; yy < image.height(); yy += 2)
                QVERIFY2(qRed(image.pixel(x, yy)) - qGreen(image.pixel(x, yy)) < 60,
                         "the content shows through");

        system()->setDark(true);
        // The bones learn of the scheme through the QML side, so the change is awaited before the
        // picture is taken. A grab made too early could still show the light colours.
        QTRY_VERIFY(bones->dark());
        const QImage dark = grab("skeleton_dark");
        QVERIFY(near(mostOf(dark, y, 0, int(boxRect.width())), QColor(0x21, 0x21, 0x21)));
        system()->setDark(false);

        find("skeleton")->setProperty("active", false);
        // No polling here: turning the skeleton off must hide the bones and give the content back
        // its opacity and input within the same call.
        QVERIFY(!bones->isVisible());
        QCOMPARE(find("skeletonContent")->opacity(), 1.0);
        QVERIFY(find("skeletonContent")->isEnabled());
    }

    void aWrappedTextIsABarPerLine() {
        QVERIFY(show(R"(
            Skeleton {
                active: true
                width: 200; height: 300
                Text { objectName: "para"; width: 200; wrapMode: Text.Wrap; font.pixelSize: 16
                       text: "AAAA AAAA AAAA AAAA AAAA AAAA AAAA AAAA AAAA AAAA AAAA AAAA AAAA AAAA AAAA" }
            })"));
        auto* para = find("para");
        const int lines = para->property("lineCount").toInt();
        // Makes sure the text really wrapped. With a single line the loop below would have no pair
        // to compare and would pass without testing anything.
        QVERIFY(lines > 2);
        const QList<SkeletonBones::Bone> found = find<SkeletonBones>("skeletonBones")->bones();
        QCOMPARE(found.size(), lines);
        for (int i = 1; i < found.size(); ++i)
            QVERIFY(found[i].rect.top() >= found[i - 1].rect.bottom()); // apart, one under the other
        // The words are equal, so the last line can hold as many as the first or fewer, but not
        // more. The half pixel allows for rounding, as does the 200.5 below for a text 200 wide.
        QVERIFY(found.last().rect.width() < found.first().rect.width() + 0.5);
        QVERIFY(
            std::all_of(found.begin(), found.end(), [](const auto& b) { return b.rect.right() <= 200.5; }));
    }

    // The one shared clock ticks while some bone is on screen, and not otherwise.
    void theShimmerRunsOnlyWhileABoneIsSeen() {
        QVERIFY(show(R"(
            Item {
                anchors.fill: parent
                Skeleton {
                    objectName: "skeleton"
                    active: false
                    width: 300; height: 100
                    Rectangle { anchors.fill: parent; color: "red" }
                }
            })",
                     600, 400));
        auto& clock = ShimmerClock::instance();
        auto* skeleton = find("skeleton");
        // The clock may still be running from an earlier test, so its stop is awaited. Only then
        // does the start below prove that this skeleton caused it.
        QTRY_VERIFY(!clock.isRunning());

        skeleton->setProperty("active", true);
        QVERIFY(clock.isRunning());
        QSignalSpy frames(mWindow.get(), &QQuickWindow::frameSwapped);
        // A still window stops swapping frames after its first ones, so a count that keeps growing
        // shows that the shimmer asks for repaints.
        QTRY_VERIFY(frames.count() > 3); // it draws frames while it shimmers

        // The window is 400 high, so at 1000 the skeleton lies wholly below it while still active.
        // Leaving and entering the view are noticed with some delay and are polled; switching
        // active takes effect at once.
        skeleton->setY(1000); // scrolled out of the window
        QTRY_VERIFY(!clock.isRunning());
        skeleton->setY(0);
        QTRY_VERIFY(clock.isRunning());

        skeleton->setProperty("active", false);
        QVERIFY(!clock.isRunning());
    }

    void theStoreSelector() {
        QVERIFY(show(R"(
            StoresDropDown {
                objectName: "stores"
                property int picked: -1
                selected: 3
                onChanged: store => picked = store
            })"));
        auto* selector = find("stores");
        auto* picker = find("storesPicker");
        auto* bones = find<SkeletonBones>("skeletonBones");
        // The width the selector takes by itself, as the QML above sets none.
        QCOMPARE(selector->width(), 155.0);

        // While the list is absent: one bone the size of the control, nothing usable.
        QVERIFY(bones->isVisible());
        // The picker is inside the selector but must not add bones of its own: the placeholder is
        // a single Box over the whole control.
        const QList<SkeletonBones::Bone> one = bones->bones();
        QCOMPARE(one.size(), 1);
        QCOMPARE(one[0].rect, QRectF(0, 0, selector->width(), selector->height()));
        QCOMPARE(one[0].kind, SkeletonBones::Box);
        QVERIFY(!picker->isEnabled());
        QCOMPARE(picker->property("count").toInt(), 0);

        // Each entry has a number under loja and a text under lojad, and the picker shows the two
        // joined, as in "0 - Todas".
        selector->setProperty("stores",
                              QVariantList{QVariantMap{{u"loja"_qs, 0}, {u"lojad"_qs, u"Todas"_qs}},
                                           QVariantMap{{u"loja"_qs, 3}, {u"lojad"_qs, u"Centro"_qs}},
                                           QVariantMap{{u"loja"_qs, 12}, {u"lojad"_qs, u"Shopping Sul"_qs}}});
        QVERIFY(!bones->isVisible());
        QVERIFY(picker->isEnabled());
        QCOMPARE(picker->property("count").toInt(), 3);
        QString first;
        // textAt belongs to the QML side, so it is called by name and its result written into
        // first. If the call fails, first stays empty and the comparison below reports it.
        QMetaObject::invokeMethod(picker, "textAt", Q_RETURN_ARG(QString, first), Q_ARG(int, 0));
        QCOMPARE(first, u"0 - Todas"_qs);
        // selected is a store number and not a position: 3 finds the second entry, "3 - Centro".
        QCOMPARE(picker->property("displayText").toString(), u"3 - Centro"_qs);

        picker->forceActiveFocus();
        QTest::keyClick(mWindow.get(), Qt::Key_Down);
        // Down goes from position 1 to position 2, and changed reports that entry's store number,
        // 12, not the position.
        QCOMPARE(selector->property("picked").toInt(), 12);

        selector->setProperty("selected", 7); // not in the list
        // An unknown number clears the choice rather than keeping the last one or falling back to
        // the first entry, so no wrong store is shown as selected.
        QCOMPARE(picker->property("currentIndex").toInt(), -1);
        QCOMPARE(picker->property("displayText").toString(), QString());

        // An empty list is not the same as an absent one. The picker has nothing to offer, but the
        // placeholder must not come back, because the list has arrived.
        selector->setProperty("stores", QVariantList{});
        QCOMPARE(picker->property("count").toInt(), 0);
        QVERIFY(!bones->isVisible());
    }

    // Desktop: the row split by flex. Elsewhere: the window's width less side margins; phones and
    // tablets at the card's own height, medium desktops as high as the row.
    void theCardIsPlacedByClass_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("firstWidth");
        QTest::addColumn<double>("sideMargin");
        QTest::addColumn<double>("height");
        QTest::addColumn<bool>("centred");
        QTest::newRow("desktop") << 1220 << 600.0 << 0.0 << 500.0 << true;
        // Below the full desktop the other two cards are hidden and the grid has one column, so
        // the first card takes the whole 1000.
        QTest::newRow("medium desktop") << 1000 << 1000.0 << 0.0 << 500.0 << true;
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
        // Polled because the grid places its cards after the window is shown; what follows is read
        // once the first width is right.
        QTRY_COMPARE(one->width(), firstWidth);
        QCOMPARE(one->height(), height);
        if (QTest::currentDataTag() == QByteArray("desktop")) {
            QCOMPARE(find("two")->width(), 300.0); // 2:1:1 of the 1200 left after two gaps
            QCOMPARE(find("three")->x(), 600.0 + 10 + 300 + 10);
        }
        auto* frame = find("cardFrame");
        QCOMPARE(frame->x(), sideMargin);
        // The margin lies inside the card: on a phone the card keeps the full 400 and its frame
        // takes 400 - 2 * 5 = 390.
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
        // With options present, the picker replaces the scrolling title, and the two must not be
        // visible together.
        QVERIFY(!find("titleScroller")->isVisible());
        QCOMPARE(picker->property("displayText").toString(), u"Semana"_qs);
        picker->forceActiveFocus();
        QTest::keyClick(mWindow.get(), Qt::Key_Down);
        // "Semana" is entry 1, so one Down reports entry 2. The -1 that picked starts with would
        // remain if the signal were not sent.
        QCOMPARE(find("card")->property("picked").toInt(), 2);
        mWindow->resize(450, 600);
        // 450 is below the phone bound of 500, so this also checks that an open card adapts its
        // picker when the class changes.
        QTRY_COMPARE(picker->height(), 30.0);
    }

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
        // The reason matters: visualFocus is meant for focus gained by keyboard, and a plain
        // forceActiveFocus() would not stand for that.
        button->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(button->property("visualFocus").toBool());
        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
            QTest::keyClick(mWindow.get(), key);
        // One click each for Space, Return and Enter, so none of the keys may be ignored or
        // counted twice.
        QCOMPARE(column->property("clicks").toInt(), 3);
        QTest::keyClick(mWindow.get(), Qt::Key_Tab);
        QVERIFY(box->hasActiveFocus());
        QTest::keyClick(mWindow.get(), Qt::Key_Space);
        QVERIFY(column->property("stored").toBool());
        // The box sends toggled, the column flips stored, and the binding brings the new value
        // back to checked.
        QVERIFY(box->property("checked").toBool());
        column->setProperty("stored", false); // the box follows what is stored
        // This works only while the binding on checked is alive. Had the box assigned checked
        // itself when toggled, the binding would be gone and the box would stay ticked here.
        QVERIFY(!box->property("checked").toBool());
        // A click gives focus without the keyboard's mark.
        QTest::mouseClick(mWindow.get(), Qt::LeftButton, {}, button->mapToScene({10, 10}).toPoint());
        // Three key presses and this click make 4.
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
        // The view shows 100 of 1000, so the thumb takes a tenth of the bar.
        QCOMPARE(bar->property("size").toDouble(), 0.1);
        view->setProperty("contentY", 450.0);
        QTRY_COMPARE(bar->property("position").toDouble(), 0.45);
        // At position 0.45 with size 0.1, the thumb covers 45 to 55 of the bar's 100 pixels.
        // Pressing at 50 takes it by its middle.
        const QPoint grip = bar->mapToScene({4, 50}).toPoint();
        QTest::mousePress(mWindow.get(), Qt::LeftButton, {}, grip);
        // Moved in steps of 2 because a drag is recognised from a series of moves; one jump might
        // be spent on passing the threshold.
        for (int dy = 2; dy <= 20; dy += 2)
            QTest::mouseMove(mWindow.get(), grip + QPoint(0, dy));
        QTest::mouseRelease(mWindow.get(), Qt::LeftButton, {}, grip + QPoint(0, 20));
        // 20 of the bar's 100 pixels, less the drag threshold the handler keeps.
        QVERIFY2(view->property("contentY").toDouble() > 500, qPrintable(view->property("contentY").toString()));
        // The content is now exactly as high as the view, the largest height that still needs no
        // scrolling.
        view->setProperty("contentHeight", 100.0);
        QTRY_VERIFY(!bar->isVisible()); // nothing to scroll, no bar
    }

    void screenReadersHearWhatIsShown_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::newRow("card title") << "titleText" << int(QAccessible::StaticText) << "Vendas por loja"
                                    << "Vendas por loja";
        // The card as a group carries its title as both name and description, just like the title
        // text inside it.
        QTest::newRow("card") << "card" << int(QAccessible::Grouping) << "Vendas por loja"
                              << "Vendas por loja";
        QTest::newRow("dialog title") << "dialogTitle" << int(QAccessible::Heading) << "Configurações"
                                      << "";
        QTest::newRow("switch") << "switch" << int(QAccessible::CheckBox) << "Mostrar devoluções"
                                << "Inclui as devoluções";
        QTest::newRow("switch label") << "switchLabel" << int(QAccessible::StaticText) << "Mostrar devoluções"
                                      << "Inclui as devoluções";
        QTest::newRow("menu item") << "menuItem" << int(QAccessible::MenuItem) << "Sair"
                                   << "Deslogar";
        // The whole line reads as "label: value" and is described by the value's tooltip. The
        // label row below has no tooltip and repeats its own text as description.
        QTest::newRow("legend line") << "legendLine" << int(QAccessible::ListItem) << "Dinheiro: R$ 10,00"
                                     << "Dez reais";
        QTest::newRow("legend label") << "legendLabel" << int(QAccessible::StaticText) << "Dinheiro"
                                      << "Dinheiro";
        QTest::newRow("legend value") << "legendValue" << int(QAccessible::StaticText) << "R$ 10,00"
                                      << "Dez reais";
        // Comes from the one-entry list written in the QML below: number 0 and text Todas, with 0
        // selected.
        QTest::newRow("store selector") << "storesPicker" << int(QAccessible::ComboBox) << "0 - Todas"
                                        << "";
        QTest::newRow("button") << "button" << int(QAccessible::Button) << "Salvar" << "";
        QTest::newRow("check box") << "checkBox" << int(QAccessible::CheckBox) << "Ativar SSL" << "";
        QTest::newRow("text field") << "textField" << int(QAccessible::EditableText) << "Matrícula" << "";
    }
    void screenReadersHearWhatIsShown() {
        QFETCH(QString, item);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QVERIFY(show(R"(
            Column {
                width: 500
                DashboardCard { objectName: "card"; title: "Vendas por loja"; width: 500; height: 120; Item {} }
                DialogTitle { objectName: "dialogTitle"; width: 500; text: "Configurações" }
                ConfigurationSwitch { label: "Mostrar devoluções"; tooltip: "Inclui as devoluções" }
                DashboardMenuItem { objectName: "menuItem"; icon: "\ue9ba"; text: "Sair"; tooltip: "Deslogar" }
                PieLegendIndicator { width: 300; color: "#016EAF"; label: "Dinheiro"; value: "R$ 10,00"
                                     valueTooltip: "Dez reais" }
                StoresDropDown { stores: [{ loja: 0, lojad: "Todas" }]; selected: 0 }
                Button { objectName: "button"; text: "Salvar" }
                CheckBox { objectName: "checkBox"; Accessible.name: "Ativar SSL" }
                TextField { objectName: "textField"; width: 200; label: "Matrícula" }
            })",
                     1300));
        // find() takes a plain C string, and the temporary byte array lives until the call
        // returns. The object names are plain ASCII, so Latin-1 loses nothing.
        QQuickItem* target = find(item.toLatin1());
        QVERIFY(target);
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(target);
        // An item without an accessible interface yields null, and the row must end here before
        // role() is called on it.
        QVERIFY(reader);
        QCOMPARE(int(reader->role()), role);
        QCOMPARE(reader->text(QAccessible::Name), name);
        // An empty expected text is checked too, so a control without hover text must not make up
        // a description.
        QCOMPARE(reader->text(QAccessible::Description), description);
    }
};

// The class is declared in this source file, so moc's output for it has to be included here, after
// the full declaration.
QTEST_MAIN(TestDashboardControls)
#include "tst_dashboard_controls.moc"
