// The header's store list as QML reads it: roles, the loading flag, and which changes reach the view.
#include "dashboard/store_list_model.h"

#include <QSignalSpy>
#include <QTest>

class TestStoreListModel : public QObject {
    Q_OBJECT

    static QStringList column(const StoreListModel& model, int role) {
        QStringList cells;
        for (int row = 0; row < model.rowCount(); ++row)
            cells << model.index(row).data(role).toString();
        return cells;
    }

private Q_SLOTS:
    // A name is shown as it came: markup and entities stay text, for the selector draws plain text.
    void eachRowIsNumberNameAndText() {
        StoreListModel model;
        model.setStores({{0, u"Todas"_qs}, {3, u"<b>Sul</b> &amp; Cia"_qs}, {12, u"Centro"_qs}});
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(column(model, StoreListModel::NumberRole), (QStringList{u"0"_qs, u"3"_qs, u"12"_qs}));
        QCOMPARE(model.index(1).data(StoreListModel::NumberRole).typeId(), QMetaType::Int);
        QCOMPARE(column(model, StoreListModel::NameRole),
                 (QStringList{u"Todas"_qs, u"<b>Sul</b> &amp; Cia"_qs, u"Centro"_qs}));
        QCOMPARE(column(model, StoreListModel::TextRole),
                 (QStringList{u"0 - Todas"_qs, u"3 - <b>Sul</b> &amp; Cia"_qs, u"12 - Centro"_qs}));
        QCOMPARE(model.numbers(), (QList<int>{0, 3, 12}));
        const QHash<int, QByteArray> roles = model.roleNames();
        QCOMPARE(roles.value(StoreListModel::NumberRole), "number");
        QCOMPARE(roles.value(StoreListModel::NameRole), "name");
        QCOMPARE(roles.value(StoreListModel::TextRole), "text");
    }

    // Loading ends with the first list, an empty one too, and only once; the same list again
    // leaves the view alone, another one resets it.
    void loadingEndsOnceAndOnlyANewListResets() {
        StoreListModel model;
        QSignalSpy loading(&model, &StoreListModel::loadingChanged);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy numbers(&model, &StoreListModel::numbersChanged);
        QVERIFY(model.loading());
        QCOMPARE(model.rowCount(), 0);

        model.setStores({});
        QVERIFY(!model.loading());
        QCOMPARE(loading.count(), 1);
        QCOMPARE(resets.count(), 0);
        QCOMPARE(numbers.count(), 0);

        model.setStores({{2, u"Centro"_qs}});
        model.setStores({{2, u"Centro"_qs}});
        QCOMPARE(loading.count(), 1);
        QCOMPARE(resets.count(), 1);
        QCOMPARE(numbers.count(), 1);

        // A renamed store: the rows change, the numbers do not.
        model.setStores({{2, u"Centro Novo"_qs}});
        QCOMPARE(resets.count(), 2);
        QCOMPARE(numbers.count(), 1);
        QCOMPARE(column(model, StoreListModel::TextRole), QStringList{u"2 - Centro Novo"_qs});
    }
};

QTEST_GUILESS_MAIN(TestStoreListModel)
#include "tst_store_list_model.moc"
