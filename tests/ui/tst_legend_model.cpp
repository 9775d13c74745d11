// A pie card's legend: the model a feed rebuilds and the list that shows it. In a window of its own,
// rendered by the software scene graph.
#include "control_window.h"
#include "ui/cards/legend_model.h"

#include <QPointer>

Q_DECLARE_METATYPE(LegendModel::Line)

using Lines = QList<LegendModel::Line>;
using Roles = QList<int>;

// Every test function, and every row of a data table, runs between init() and cleanup(), so each
// starts with a window of its own and no list left over from the row before.
class TestLegendModel : public QObject, protected ControlWindow {
    Q_OBJECT

    static Lines three() {
        // The second line brings hover texts of its own and the other two leave them to line(), so
        // both kinds go through the list. Each call builds a new list, which the rows below may
        // alter freely.
        return {
            LegendModel::line(Qt::red, u"Matriz"_qs, u"R$ 10,00"_qs),
            LegendModel::line(Qt::green, u"Centro"_qs, u"R$ 5,00"_qs, u"Centro - Loja 2"_qs, u"Vendas"_qs),
            LegendModel::line(Qt::blue, u"Sul"_qs, u"R$ 1,00"_qs)};
    }
    // The list's lines, top to bottom.
    QList<QQuickItem*> shown() const {
        QList<QQuickItem*> lines;
        // The column can hold children that are no lines, a Repeater for one, so only items named
        // legendLine count. The test matches them to the model's rows by index.
        for (QQuickItem* item : find("legendColumn")->childItems())
            if (item->objectName() == u"legendLine"_qs)
                lines << item;
        return lines;
    }

private Q_SLOTS:
    void initTestCase() { start(); }
    void init() { open(); }
    void cleanup() { close(); }

    void aLineFillsItsHoverTextsFromItself() {
        // Hover texts left out fall back to the label and the value. Giving one for the label
        // leaves the value's fallback as it was.
        const LegendModel::Line plain = LegendModel::line(Qt::red, u"Pix"_qs, u"R$ 3,00"_qs);
        QCOMPARE(plain.labelTooltip, u"Pix"_qs);
        QCOMPARE(plain.valueTooltip, u"R$ 3,00"_qs);
        const LegendModel::Line told =
            LegendModel::line(Qt::red, u"Ana"_qs, u"R$ 3,00"_qs, u"Ana - Loja 1"_qs);
        QCOMPARE(told.labelTooltip, u"Ana - Loja 1"_qs);
        QCOMPARE(told.valueTooltip, u"R$ 3,00"_qs);
    }

    // What a rebuild tells the list: nothing for the same lines, the changed roles of the changed
    // rows for as many lines, a reset for another count. The list shows the new lines either way,
    // and keeps its delegates unless reset.
    void aRebuildTellsOnlyWhatChanged_data() {
        QTest::addColumn<Lines>("after");
        QTest::addColumn<bool>("reset");
        // rows and roles run in parallel: roles[i] is what the signal for rows[i] must carry. Both
        // are empty for a reset, which sends no dataChanged.
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QList<Roles>>("roles");
        QTest::newRow("the same lines") << three() << false << QList<int>{} << QList<Roles>{};
        // Only the value field is written. The line's hover text for the value stays "Vendas", so
        // ValueRole alone is expected.
        Lines value = three();
        value[1].value = u"R$ 6,00"_qs;
        QTest::newRow("one value") << value << false << QList<int>{1}
                                   << QList<Roles>{{LegendModel::ValueRole}};
        // Rows 0 and 2 change and row 1 does not, so two signals are due rather than one spanning
        // all three.
        Lines two = three();
        two[0].color = Qt::black;
        two[2].label = u"Sul Novo"_qs;
        two[2].labelTooltip = u"Sul Novo - Loja 3"_qs;
        QTest::newRow("a colour, a name and its hover text")
            << two << false << QList<int>{0, 2}
            << QList<Roles>{{LegendModel::ColorRole},
                            {LegendModel::LabelRole, LegendModel::LabelTooltipRole}};
        QTest::newRow("one line more") << (three() << LegendModel::line(Qt::gray, u"Norte"_qs, u"R$ 0,50"_qs))
                                       << true << QList<int>{} << QList<Roles>{};
        // The two lines that remain are unchanged, yet the different count alone calls for a
        // reset.
        QTest::newRow("one line fewer") << three().mid(0, 2) << true << QList<int>{} << QList<Roles>{};
        QTest::newRow("none") << Lines{} << true << QList<int>{} << QList<Roles>{};
    }
    void aRebuildTellsOnlyWhatChanged() {
        QFETCH(Lines, after);
        QFETCH(bool, reset);
        QFETCH(QList<int>, rows);
        QFETCH(QList<Roles>, roles);
        QVERIFY(show(R"(
            LegendList {
                objectName: "legend"
                width: 300
                height: 400
            })"));
        LegendModel model;
        model.setLines(three());
        find("legend")->setProperty("lines", QVariant::fromValue(&model));
        QCOMPARE(shown().size(), 3);
        // A QPointer turns null when its item is deleted, so a delegate that was replaced fails
        // the comparison below instead of leaving a dangling pointer.
        QList<QPointer<QQuickItem>> before;
        for (QQuickItem* line : shown())
            before << line;

        // The spies start after the first setLines(), whose own signals must not be counted.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        model.setLines(after);
        QCOMPARE(model.lines(), after);
        QCOMPARE(resets.count(), reset ? 1 : 0);
        QCOMPARE(changes.count(), rows.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            // First and last index lie on the same row: each signal covers exactly one.
            QCOMPARE(changes.at(i).at(0).toModelIndex().row(), rows.at(i));
            QCOMPARE(changes.at(i).at(1).toModelIndex().row(), rows.at(i));
            QCOMPARE(changes.at(i).at(2).value<Roles>(), roles.at(i));
        }

        // Fetched again with no wait, so the list has to show the new lines as soon as setLines()
        // returns.
        const QList<QQuickItem*> lines = shown();
        QCOMPARE(lines.size(), after.size());
        for (qsizetype i = 0; i < after.size(); ++i) {
            const LegendModel::Line& line = after.at(i);
            QCOMPARE(lines[i]->property("color").value<QColor>(), line.color);
            QCOMPARE(lines[i]->property("label").toString(), line.label);
            QCOMPARE(lines[i]->property("value").toString(), line.value);
            QCOMPARE(lines[i]->property("labelTooltip").toString(), line.labelTooltip);
            QCOMPARE(lines[i]->property("valueTooltip").toString(), line.valueTooltip);
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(lines[i]);
            QVERIFY(face);
            // The first line, for example, is heard as "Matriz: R$ 10,00".
            QCOMPARE(face->text(QAccessible::Name), line.label + u": "_qs + line.value);
            // The guard also keeps the index in range: with one line more, after has four entries
            // and before only three.
            if (!reset)
                QCOMPARE(lines[i], before[i].data());
        }
    }
};

QTEST_MAIN(TestLegendModel)
#include "tst_legend_model.moc"
