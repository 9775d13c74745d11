// The store selector of the header. In a window of its own, rendered by the software scene graph.
#include "control_window.h"
#include "dashboard/store_list_model.h"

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

        // Still loading while the model has had no list.
        StoreListModel stores;
        selector->setProperty("stores", QVariant::fromValue(&stores));
        QVERIFY(bones->isVisible());
        QVERIFY(!picker->isEnabled());

        stores.setStores({{0, u"Todas"_qs}, {3, u"Centro"_qs}, {12, u"Shopping Sul"_qs}});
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

        // A new list that holds the selected store shows it, at its new row.
        stores.setStores({{0, u"Todas"_qs}, {7, u"Norte"_qs}, {12, u"Shopping Sul"_qs}});
        QCOMPARE(picker->property("currentIndex").toInt(), 1);
        QCOMPARE(picker->property("displayText").toString(), u"7 - Norte"_qs);

        stores.setStores({});
        QCOMPARE(picker->property("count").toInt(), 0);
        QVERIFY(!bones->isVisible());
    }
};

QTEST_MAIN(TestStoreSelector)
#include "tst_store_selector.moc"
