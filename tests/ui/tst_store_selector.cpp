// The store selector of the header. In a window of its own, rendered by the software scene graph.
#include "control_window.h"

class TestStoreSelector : public QObject, protected ControlWindow {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { start(); }
    void init() { open(); }
    void cleanup() { close(); }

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
        QCOMPARE(selector->width(), 155.0);

        // While the list is absent: one bone the size of the control, nothing usable.
        QVERIFY(bones->isVisible());
        const QList<SkeletonBones::Bone> one = bones->bones();
        QCOMPARE(one.size(), 1);
        QCOMPARE(one[0].rect, QRectF(0, 0, selector->width(), selector->height()));
        QCOMPARE(one[0].kind, SkeletonBones::Box);
        QVERIFY(!picker->isEnabled());
        QCOMPARE(picker->property("count").toInt(), 0);

        selector->setProperty("stores",
                              QVariantList{QVariantMap{{u"loja"_qs, 0}, {u"lojad"_qs, u"Todas"_qs}},
                                           QVariantMap{{u"loja"_qs, 3}, {u"lojad"_qs, u"Centro"_qs}},
                                           QVariantMap{{u"loja"_qs, 12}, {u"lojad"_qs, u"Shopping Sul"_qs}}});
        QVERIFY(!bones->isVisible());
        QVERIFY(picker->isEnabled());
        QCOMPARE(picker->property("count").toInt(), 3);
        QString first;
        QMetaObject::invokeMethod(picker, "textAt", Q_RETURN_ARG(QString, first), Q_ARG(int, 0));
        QCOMPARE(first, u"0 - Todas"_qs);
        QCOMPARE(picker->property("displayText").toString(), u"3 - Centro"_qs);

        picker->forceActiveFocus();
        QTest::keyClick(mWindow.get(), Qt::Key_Down);
        QCOMPARE(selector->property("picked").toInt(), 12);

        selector->setProperty("selected", 7); // not in the list
        QCOMPARE(picker->property("currentIndex").toInt(), -1);
        QCOMPARE(picker->property("displayText").toString(), QString());

        selector->setProperty("stores", QVariantList{});
        QCOMPARE(picker->property("count").toInt(), 0);
        QVERIFY(!bones->isVisible());
    }
};

QTEST_MAIN(TestStoreSelector)
#include "tst_store_selector.moc"
