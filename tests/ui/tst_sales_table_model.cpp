// The table view's model: what it shows of a card's table is what the card's CSV holds, cell for
// cell, with each column as wide as its widest text.
#include "sales/sales_table.h"
#include "ui/cards/card_export.h"
#include "ui/cards/sales_table_model.h"

#include <QSignalSpy>
#include <QTest>
#include <limits>

class TestSalesTableModel : public QObject {
    Q_OBJECT

    // Texts a CSV writes as they are (no comma, quote or leading "="), so its fields are the cells.
    static SalesTable stores() {
        return SalesTables::records(
            {{{u"loja"_qs, 3}, {u"lojad"_qs, u"Shopping Sul Norte"_qs}, {u"invoicing"_qs, 1500.5}},
             {{u"loja"_qs, 12},
              {u"lojad"_qs, u"Centro"_qs},
              {u"invoicing"_qs, std::numeric_limits<double>::quiet_NaN()}},
             {{u"loja"_qs, qlonglong(4)}, {u"lojad"_qs, u"Matriz"_qs}, {u"invoicing"_qs, 123456789.25}}},
            Costs::shown, {u"loja"_qs, u"lojad"_qs});
    }

private Q_SLOTS:
    void theRowsAreTheCsvLines() {
        const SalesTable table = stores();
        SalesTableModel model;
        QSignalSpy columns(&model, &SalesTableModel::columnsChanged);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        model.setTable(CardExport::tableView(table));
        QCOMPARE(resets.count(), 1);
        QCOMPARE(columns.count(), 1);

        QStringList lines = SalesTables::csv(table).split(u"\r\n"_qs, Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        QCOMPARE(model.headers(), lines.takeFirst().split(u','));
        QCOMPARE(model.rowCount(), lines.size());
        QList<int> widths;
        for (const QString& h : model.headers())
            widths << int(h.size());
        for (int row = 0; row < model.rowCount(); ++row) {
            const QStringList cells = model.index(row).data(SalesTableModel::CellsRole).toStringList();
            QCOMPARE(cells, lines.at(row).split(u','));
            QCOMPARE(model.index(row).data(SalesTableModel::SpokenRole).toString(), cells.join(u", "_qs));
            for (qsizetype i = 0; i < cells.size(); ++i)
                widths[i] = std::max(widths.at(i), int(cells.at(i).size()));
        }
        QCOMPARE(model.widths(), widths);
        // The long name is wider than its header, the short numbers narrower.
        QCOMPARE(model.widths().at(1), int(u"Shopping Sul Norte"_qs.size()));
        QCOMPARE(model.widths().at(0), int(u"loja"_qs.size()));

        const QHash<int, QByteArray> roles = model.roleNames();
        QCOMPARE(roles.value(SalesTableModel::CellsRole), "cells");
        QCOMPARE(roles.value(SalesTableModel::SpokenRole), "spoken");

        // Opened again on the same table: new rows, the same columns.
        model.setTable(CardExport::tableView(table));
        QCOMPARE(resets.count(), 2);
        QCOMPARE(columns.count(), 1);

        model.clear();
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(model.headers().isEmpty());
        QVERIFY(model.widths().isEmpty());
        QCOMPARE(columns.count(), 2);
    }
};

QTEST_GUILESS_MAIN(TestSalesTableModel)
#include "tst_sales_table_model.moc"
