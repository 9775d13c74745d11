// The placeholder: bones in the shape of the content, and the shimmer that runs only while one is seen. In
// a window of its own, rendered by the software scene graph.
#include "control_window.h"

class TestSkeleton : public QObject, protected ControlWindow {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { start(); }
    void init() { open(); }
    void cleanup() { close(); }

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
        QCOMPARE(find("skeletonContent")->opacity(), 0.0);
        QVERIFY(!find("skeletonContent")->isEnabled());

        const QList<SkeletonBones::Bone> found = bones->bones();
        QCOMPARE(
            found.size(),
            5); // three texts, the box and the dot on it; the spacer and the clear rectangle draw nothing
        for (int i = 0; i < 3; ++i) {
            const char* name = i == 0 ? "short" : i == 1 ? "long" : "centred";
            auto* text = find(name);
            const double lineHeight = text->property("contentHeight").toDouble();
            QCOMPARE(found[i].kind, SkeletonBones::TextBar);
            QVERIFY2(qAbs(found[i].rect.width() - text->property("contentWidth").toDouble()) < 1.0, name);
            QCOMPARE(found[i].radius, 0.2 * lineHeight);
            QVERIFY(found[i].rect.height() <= lineHeight);
        }
        QVERIFY(found[1].rect.width() > 2 * found[0].rect.width());
        QCOMPARE(found[2].rect.center().x(), 300.0); // a centred text's bar sits where the text sits
        auto* box = find("box");
        QCOMPARE(found[3].rect, box->mapRectToItem(bones, box->boundingRect()));
        QCOMPARE(found[3].radius, 6.0);
        QCOMPARE(found[3].kind, SkeletonBones::Box);
        auto* dot = find("dot");
        QCOMPARE(found[4].rect, dot->mapRectToItem(bones, dot->boundingRect()));
        QCOMPARE(found[4].kind, SkeletonBones::Shape);

        const QImage image = grab("skeleton_light");
        const QRectF boxRect = box->mapRectToScene(box->boundingRect());
        const int y = int(boxRect.top() + 45); // below the dot
        QVERIFY(near(mostOf(image, y, 0, int(boxRect.width())), QColor(0xEE, 0xEE, 0xEE)));
        for (int x = 0; x < image.width(); x += 2)
            for (int yy = 0; yy < image.height(); yy += 2)
                QVERIFY2(qRed(image.pixel(x, yy)) - qGreen(image.pixel(x, yy)) < 60,
                         "the content shows through");

        system()->setDark(true);
        QTRY_VERIFY(bones->dark());
        const QImage dark = grab("skeleton_dark");
        QVERIFY(near(mostOf(dark, y, 0, int(boxRect.width())), QColor(0x21, 0x21, 0x21)));
        system()->setDark(false);

        find("skeleton")->setProperty("active", false);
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
        QVERIFY(lines > 2);
        const QList<SkeletonBones::Bone> found = find<SkeletonBones>("skeletonBones")->bones();
        QCOMPARE(found.size(), lines);
        for (int i = 1; i < found.size(); ++i)
            QVERIFY(found[i].rect.top() >= found[i - 1].rect.bottom()); // apart, one under the other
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
        QTRY_VERIFY(!clock.isRunning());

        skeleton->setProperty("active", true);
        QVERIFY(clock.isRunning());
        QSignalSpy frames(mWindow.get(), &QQuickWindow::frameSwapped);
        QTRY_VERIFY(frames.count() > 3); // it draws frames while it shimmers

        skeleton->setY(1000); // scrolled out of the window
        QTRY_VERIFY(!clock.isRunning());
        skeleton->setY(0);
        QTRY_VERIFY(clock.isRunning());

        skeleton->setProperty("active", false);
        QVERIFY(!clock.isRunning());
    }
};

QTEST_MAIN(TestSkeleton)
#include "tst_skeleton.moc"
