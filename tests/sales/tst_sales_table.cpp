// The tables behind the exports: which columns go out with and without the costs right, and how each
// cell is written into a CSV file and into the copied, tab-separated text.
#include "sales/sales_table.h"

#include <QTest>
#include <limits>

// Lets a SalesTable travel inside a QVariant, which is how a data function hands its table to the
// test function.
Q_DECLARE_METATYPE(SalesTable)

namespace {
// Wraps each row in a QVariant of its own before appending it. Appending the bare list would pick
// the QList overload that splices the cells in one after another, and the row boundaries would be
// lost in the comparison.
QVariantList rowsOf(const SalesTable& table) {
    QVariantList rows;
    for (const QVariantList& row : table.rows)
        rows.append(QVariant(row));
    return rows;
}

QList<HeaderValue> sixFigures() {
    return {{u"Vendas"_qs, 1000.0, u"Total Vendido"_qs, true, {}},
            {u"Pedidos"_qs, qlonglong(4), u"Quantidade de vendas realizadas"_qs, false, {}},
            {u"Ticket Médio"_qs, 250.0, u"Valor médio"_qs, true, {}},
            {u"Custo"_qs, 750.0, u"Custo total das Vendas"_qs, true, {}},
            {u"Lucro"_qs, 250.0, u"Lucro total (Venda - Custo)"_qs, true, {}},
            {u"Markup"_qs, 33.33, u"Porcentagem"_qs, true, u"%"_qs}};
}
} // namespace

class TestSalesTable : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Builds the tables while the rows are declared, so the test function only has to compare. The
    // two products rows share one record and differ only in the Costs argument, as do the two
    // sellers rows.
    void costColumnsFollowTheRight_data() {
        QTest::addColumn<SalesTable>("table");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<QVariantList>("rows");
        const SalesRecords products{{{u"descricao"_qs, u"ARROZ"_qs},
                                     {u"vendas"_qs, 10.0},
                                     {u"lucro"_qs, 4.0},
                                     {u"custo"_qs, 6.0},
                                     {u"quantidade"_qs, qlonglong(3)}}};
        // The words "with the right" in a tag are read by the test function, which then skips its
        // search for cost words. A row built with Costs::hidden must not have them in its tag.
        QTest::newRow("products, with the right")
            << SalesTables::products(products, Costs::shown)
            << QStringList{u"descricao"_qs, u"vendas"_qs, u"lucro"_qs, u"custo"_qs, u"quantidade"_qs}
            << QVariantList{QVariantList{u"ARROZ"_qs, 10.0, 4.0, 6.0, qlonglong(3)}};
        // Hiding the costs has to remove the cell along with its header: 4.0 and 6.0 go, and 3
        // moves up to stay under quantidade.
        QTest::newRow("products, without") << SalesTables::products(products, Costs::hidden)
                                           << QStringList{u"descricao"_qs, u"vendas"_qs, u"quantidade"_qs}
                                           << QVariantList{QVariantList{u"ARROZ"_qs, 10.0, qlonglong(3)}};

        // As the server sends them: the profit beside every seller and store.
        const SalesRecords sellers{{{u"matr"_qs, 57},
                                    {u"seller"_qs, u"Ana"_qs},
                                    {u"loja"_qs, 2},
                                    {u"orders"_qs, 4},
                                    {u"invoicing"_qs, 1000.0},
                                    {u"lucro"_qs, 250.0}}};
        // Without leading columns, records() is expected to order the columns alphabetically, so
        // invoicing comes first although the record names matr first. products() above keeps an
        // order of its own.
        QTest::newRow("sellers, with the right")
            << SalesTables::records(sellers, Costs::shown)
            << QStringList{u"invoicing"_qs, u"loja"_qs, u"lucro"_qs, u"matr"_qs, u"orders"_qs, u"seller"_qs}
            << QVariantList{QVariantList{1000.0, 2, 250.0, 57, 4, u"Ana"_qs}};
        QTest::newRow("sellers, without")
            << SalesTables::records(sellers, Costs::hidden)
            << QStringList{u"invoicing"_qs, u"loja"_qs, u"matr"_qs, u"orders"_qs, u"seller"_qs}
            << QVariantList{QVariantList{1000.0, 2, 57, 4, u"Ana"_qs}};
        // Whatever a server adds under a cost name stays out too, and a leading column is no exception.
        const SalesRecords stores{{{u"loja"_qs, 3},
                                   {u"lojad"_qs, u"Centro"_qs},
                                   {u"invoicing"_qs, 1500.5},
                                   {u"lucro"_qs, 500.0},
                                   {u"cost"_qs, 1000.5},
                                   {u"lucre"_qs, 500.0},
                                   {u"markup"_qs, 49.98}}};
        // Asks for lucro and loja in front. The first is dropped as a cost, so loja leads and the
        // remaining columns follow alphabetically; cost, lucre and markup vanish with their
        // values.
        QTest::newRow("stores, without, every cost name")
            << SalesTables::records(stores, Costs::hidden, {u"lucro"_qs, u"loja"_qs})
            << QStringList{u"loja"_qs, u"invoicing"_qs, u"lojad"_qs}
            << QVariantList{QVariantList{3, 1500.5, u"Centro"_qs}};

        // The key figures are rows: without the right the last three stay out.
        QVariantList titles;
        // The complete set is checked here, by title alone, as the rows below cover the reduced
        // table. On a mismatch QCOMPARE leaves this function, and the last row is then not added.
        for (const QVariantList& row : SalesTables::header(sixFigures(), Costs::shown).rows)
            titles.append(row.first());
        QCOMPARE(titles, (QVariantList{u"Vendas"_qs, u"Pedidos"_qs, u"Ticket Médio"_qs, u"Custo"_qs,
                                       u"Lucro"_qs, u"Markup"_qs}));
        // A figure keeps its raw value beside the formatted text: 1000.0 goes with "R$ 1.000,00",
        // while the count of 4, whose flag is false, becomes a plain "4".
        QTest::newRow("key figures, without")
            << SalesTables::header(sixFigures(), Costs::hidden)
            << QStringList{u"title"_qs, u"value"_qs, u"text"_qs, u"tooltip"_qs}
            << QVariantList{
                   QVariantList{u"Vendas"_qs, 1000.0, u"R$ 1.000,00"_qs, u"Total Vendido"_qs},
                   QVariantList{u"Pedidos"_qs, qlonglong(4), u"4"_qs, u"Quantidade de vendas realizadas"_qs},
                   QVariantList{u"Ticket Médio"_qs, 250.0, u"R$ 250,00"_qs, u"Valor médio"_qs}};
    }
    // Compares headers and cells first, then searches both exported texts for cost words. The
    // search is case-sensitive, so the list holds the lower-case column names as well as the
    // capitalised titles of the key figures.
    void costColumnsFollowTheRight() {
        QFETCH(SalesTable, table);
        QFETCH(QStringList, headers);
        QFETCH(QVariantList, rows);
        QCOMPARE(table.headers, headers);
        QCOMPARE(rowsOf(table), rows);
        if (QByteArray(QTest::currentDataTag()).contains("with the right"))
            return;
        // Nothing of it in either export.
        for (const QString& text : {SalesTables::csv(table), SalesTables::tabSeparated(table)})
            for (const char* word : {"lucro", "custo", "cost", "lucre", "markup", "Custo", "Lucro", "Markup"})
                QVERIFY2(!text.contains(QString::fromLatin1(word)), qPrintable(text));
    }

    // Gives one cell value per row with the text expected from either export. The type of the
    // value counts as much as its characters: the text "-5" gets a leading quote, the number -5
    // does not.
    void exportedCells_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("csvField");
        QTest::addColumn<QString>("tabField");
        // Text a spreadsheet would take for a formula: read as text through a leading quote.
        QTest::newRow("=") << QVariant(u"=1+2"_qs) << u"'=1+2"_qs << u"'=1+2"_qs;
        QTest::newRow("+") << QVariant(u"+x"_qs) << u"'+x"_qs << u"'+x"_qs;
        QTest::newRow("-") << QVariant(u"-x"_qs) << u"'-x"_qs << u"'-x"_qs;
        QTest::newRow("@") << QVariant(u"@x"_qs) << u"'@x"_qs << u"'@x"_qs;
        // CSV keeps the tab, but in the copied text a tab would begin another cell, so it turns
        // into a space. The leading quote is still there, so the first character has to be judged
        // before it is replaced.
        QTest::newRow("tab") << QVariant(u"\tx"_qs) << u"'\tx"_qs << u"' x"_qs;
        // The leading quote belongs to the field's content and so stands inside the CSV quotes,
        // which the carriage return makes necessary.
        QTest::newRow("carriage return") << QVariant(u"\rx"_qs) << u"\"'\rx\""_qs << u"' x"_qs;
        QTest::newRow("a number written as text") << QVariant(u"-5"_qs) << u"'-5"_qs << u"'-5"_qs;
        // Both CSV steps at once: the leading quote goes in front, then the inner quotes are
        // doubled and the field is enclosed. The copied text has no such quoting and takes only
        // the first step.
        QTest::newRow("formula with quotes and commas")
            << QVariant(u"=HYPERLINK(\"http://x\",\"y\")"_qs)
            << u"\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""_qs << u"'=HYPERLINK(\"http://x\",\"y\")"_qs;
        // Text that starts otherwise is left alone, quoted only where RFC 4180 asks for it.
        QTest::newRow("plain") << QVariant(u"x"_qs) << u"x"_qs << u"x"_qs;
        QTest::newRow("empty") << QVariant(QString()) << QString() << QString();
        QTest::newRow("null") << QVariant() << QString() << QString();
        QTest::newRow("= inside") << QVariant(u"a=b"_qs) << u"a=b"_qs << u"a=b"_qs;
        QTest::newRow("comma") << QVariant(u"a,b"_qs) << u"\"a,b\""_qs << u"a,b"_qs;
        // A raw line break would end the row in the copied text, so it becomes a space there,
        // while CSV can carry it between quotes.
        QTest::newRow("line break") << QVariant(u"a\nb"_qs) << u"\"a\nb\""_qs << u"a b"_qs;
        // Numbers stay numbers, negative ones too.
        QTest::newRow("-5 whole") << QVariant(-5) << u"-5"_qs << u"-5"_qs;
        QTest::newRow("-5 long") << QVariant(qlonglong(-5)) << u"-5"_qs << u"-5"_qs;
        // A double keeps its decimal part even when it is zero, with a point as separator, so -5.0
        // differs from the whole -5 above.
        QTest::newRow("-5.0") << QVariant(-5.0) << u"-5.0"_qs << u"-5.0"_qs;
        QTest::newRow("1.5") << QVariant(1.5) << u"1.5"_qs << u"1.5"_qs;
        QTest::newRow("-0.25") << QVariant(-0.25) << u"-0.25"_qs << u"-0.25"_qs;
        // A value that is not a number leaves an empty field, not a word such as "nan".
        QTest::newRow("not a number")
            << QVariant(std::numeric_limits<double>::quiet_NaN()) << QString() << QString();
    }
    // Puts the value into a table of one column and one row, so the whole export can be compared
    // and not just the cell.
    void exportedCells() {
        QFETCH(QVariant, value);
        QFETCH(QString, csvField);
        QFETCH(QString, tabField);
        const SalesTable table{{u"descricao"_qs}, {{value}}};
        // CSV lines end in CR LF and the copied text in a bare LF; in both the last row has its
        // line ending too.
        QCOMPARE(SalesTables::csv(table), u"descricao\r\n"_qs + csvField + u"\r\n"_qs);
        QCOMPARE(SalesTables::tabSeparated(table), u"descricao\n"_qs + tabField + u'\n');
    }
};

QTEST_GUILESS_MAIN(TestSalesTable)
#include "tst_sales_table.moc"
