// The dashboard's PDF report, read back with poppler-utils: what wexo-report --format pdf writes for
// the demo data as a manager and as a seller without the costs right (every key figure, legend line
// and table row, no picture, fonts embedded, numbered pages), and how a data set still loading or
// failed is written.
#include "common/money.h"
#include "pdf_report/report_pdf.h"
#include "pdf_tools.h"
#include "reference_server.h"
#include "test_day.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>

namespace {

// RFC 4180 as wexo-report writes it: the header line, then the records.
QList<QStringList> readCsv(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"')
                cell += u'"', ++i;
            else if (c == u'"')
                quoted = false;
            else
                cell += c;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row << cell, cell.clear();
        } else if (c == u'\n') {
            row << cell, cell.clear();
            rows << row, row.clear();
        } else if (c != u'\r') {
            cell += c;
        }
    }
    return rows;
}

// The value of `column` in each record of a CSV file.
QStringList column(const QList<QStringList>& rows, const QString& name) {
    QStringList values;
    const qsizetype at = rows.isEmpty() ? -1 : rows.first().indexOf(name);
    for (qsizetype i = 1; at >= 0 && i < rows.size(); ++i)
        values << rows.at(i).value(at);
    return values;
}

const QStringList kCostWords{u"lucro"_qs,  u"Lucro"_qs,  u"custo"_qs, u"Custo"_qs,
                             u"markup"_qs, u"Markup"_qs, u"lucre"_qs, u"cost"_qs};

} // namespace

class TestPdfReport : public QObject {
    Q_OBJECT
    std::unique_ptr<ReferenceServer> mServer;
    QTemporaryDir mHome;

    // `d` written to a PDF in the test's folder; empty when it could not be written.
    QString written(const ReportDocument& d) {
        const QString file = mHome.filePath(u"r.pdf"_qs);
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || !writeReportPdf(d, f))
            return {};
        return file;
    }

    int report(const QStringList& arguments, const QString& password, QString* errors) {
        QProcess process;
        QProcessEnvironment env = testday::environment();
        env.insert(u"HOME"_qs, mHome.path());
        env.insert(u"TZ"_qs, u"America/Sao_Paulo"_qs);
        env.insert(u"WEXO_PASSWORD"_qs, password);
        // A scheduled job has no display: the program picks the off-screen platform itself.
        env.remove(u"QT_QPA_PLATFORM"_qs);
        env.remove(u"DISPLAY"_qs);
        env.remove(u"WAYLAND_DISPLAY"_qs);
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(WEXO_REPORT_BINARY), arguments);
        if (!process.waitForFinished(120000))
            qFatal("wexo-report did not finish");
        *errors = QString::fromUtf8(process.readAllStandardError());
        return process.exitCode();
    }

private Q_SLOTS:
    void initTestCase() { mServer = std::make_unique<ReferenceServer>(); }
    void cleanupTestCase() { mServer.reset(); }

    void theReportHoldsWhatTheUserMaySee_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<int>("store");
        QTest::addColumn<QString>("storeText");
        QTest::addColumn<bool>("costs");
        QTest::newRow("manager 1, every store, October 2025")
            << u"1"_qs << u"demo123"_qs << QDate(2025, 10, 1) << QDate(2025, 10, 31) << 0 << u"0 - Todas"_qs
            << true;
        // Two closed days inside the seven this seller may look back, in his own store.
        QTest::newRow("seller 57, own store, without the costs right")
            << u"57"_qs << u"vendedor"_qs << testday::now().date().addDays(-2)
            << testday::now().date().addDays(-1) << 2 << u"2 - "_qs << false;
    }
    void theReportHoldsWhatTheUserMaySee() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(int, store);
        QFETCH(QString, storeText);
        QFETCH(bool, costs);
        QTemporaryDir out;
        const QStringList base{u"--server"_qs,   mServer->baseUrl(),
                               u"--database"_qs, u"demo"_qs,
                               u"--user"_qs,     user,
                               u"--from"_qs,     from.toString(Qt::ISODate),
                               u"--to"_qs,       to.toString(Qt::ISODate),
                               u"--store"_qs,    QString::number(store)};
        QString errors;
        QVERIFY2(report(base + QStringList{u"--format"_qs, u"csv"_qs, u"--out"_qs, out.filePath(u"csv"_qs)},
                        password, &errors) == 0,
                 qPrintable(errors));
        QVERIFY2(report(base + QStringList{u"--format"_qs, u"pdf"_qs, u"--out"_qs, out.filePath(u"pdf"_qs)},
                        password, &errors) == 0,
                 qPrintable(errors));
        // Named as the dashboard offers it.
        const QString name = (store == 0 ? u"vendas-todas-as-lojas-"_qs : u"vendas-loja-%1-"_qs.arg(store)) +
                             from.toString(Qt::ISODate) + u"-a-"_qs + to.toString(Qt::ISODate) + u".pdf"_qs;
        QCOMPARE(QDir(out.filePath(u"pdf"_qs)).entryList(QDir::Files), QStringList{name});
        const QString file = out.filePath(u"pdf/"_qs + name);
        const QString flow = pdf::text(file, false);
        const QString layout = pdf::text(file, true);
        QVERIFY(!flow.isEmpty());
        auto csv = [&](const char* set) {
            return readCsv(out.filePath(u"csv/"_qs + QString::fromLatin1(set)));
        };

        // The heading.
        for (const QString& part :
             {u"Relatório do dashboard de Vendas"_qs, u"Banco de dados: demo"_qs, u"Loja: "_qs + storeText,
              u"Período: De "_qs + from.toString(u"dd/MM/yyyy"_qs) + u" a "_qs +
                  to.toString(u"dd/MM/yyyy"_qs)})
            QVERIFY2(flow.contains(part), qPrintable(part));
        // Every key figure as its tile writes it.
        const QList<QStringList> header = csv("header.csv");
        QCOMPARE(header.size(), costs ? 7 : 4);
        for (const QString& text : column(header, u"text"_qs))
            QVERIFY2(flow.contains(text), qPrintable(text));
        for (const QString& title : column(header, u"title"_qs))
            QVERIFY2(flow.contains(title), qPrintable(title));

        // Every legend line of the three pies: the full name and the amount.
        QStringList legend;
        const QList<QStringList> stores = csv("sales_by_store.csv");
        for (qsizetype i = 1; i < stores.size(); ++i)
            legend << column(stores, u"loja"_qs).at(i - 1) + u" - "_qs +
                          column(stores, u"lojad"_qs).at(i - 1) + u": "_qs +
                          currencyText(column(stores, u"invoicing"_qs).at(i - 1).toDouble());
        const QList<QStringList> sellers = csv("sales_by_seller.csv");
        for (qsizetype i = 1; i < sellers.size(); ++i)
            legend << column(sellers, u"seller"_qs).at(i - 1) + u": "_qs +
                          currencyText(column(sellers, u"invoicing"_qs).at(i - 1).toDouble());
        const QList<QStringList> payments = csv("sales_by_payment_method.csv");
        for (qsizetype i = 1; i < payments.size(); ++i)
            legend << column(payments, u"payment_method"_qs).at(i - 1) + u": "_qs +
                          currencyText(column(payments, u"total"_qs).at(i - 1).toDouble());
        QVERIFY(legend.size() >= 3);
        for (const QString& line : legend)
            QVERIFY2(flow.contains(line.simplified()), qPrintable(line));

        // Every table row, its cells in the columns of "Ver como tabela".
        int rows = 0;
        for (const char* set : {"header.csv", "products.csv", "monthly_variation.csv", "sales_by_store.csv",
                                "sales_by_seller.csv", "average_ticket.csv", "sales_by_payment_method.csv"}) {
            const QList<QStringList> table = csv(set);
            QVERIFY2(table.size() > 1, set);
            QVERIFY2(layout.contains(table.first().join(u' ')), set);
            for (qsizetype i = 1; i < table.size(); ++i, ++rows)
                QVERIFY2(layout.contains(table.at(i).join(u' ').simplified()),
                         qPrintable(QString::fromLatin1(set) + u": "_qs + table.at(i).join(u' ')));
        }
        QVERIFY(rows > 20);

        // No cost or profit without the right; with it, the columns are there.
        for (const QString& word : kCostWords)
            if (!costs)
                QVERIFY2(!flow.contains(word, Qt::CaseSensitive), qPrintable(word));
        if (costs)
            QVERIFY(layout.contains(u"descricao vendas lucro custo quantidade"_qs));

        // Vectors and text only, the fonts inside the file, every page numbered.
        QCOMPARE(pdf::images(file), 0);
        const QStringList embedded = pdf::fontsEmbedded(file);
        QVERIFY(!embedded.isEmpty());
        QCOMPARE(embedded.count(u"yes"_qs), embedded.size());
        const int pages = pdf::pages(file);
        QVERIFY(pages >= 2);
        for (int page = 1; page <= pages; ++page)
            QVERIFY2(flow.contains(u"Página %1 de %2"_qs.arg(page).arg(pages)),
                     qPrintable(QString::number(page)));
        QVERIFY(!flow.contains(u"Página %1 de"_qs.arg(pages + 1)));
    }

    // A data set still loading or failed is written as such, on the charts page and the table pages;
    // every card keeps its place.
    void missingDataSetsAreMarked() {
        ReportDocument d;
        d.dashboard = u"Vendas"_qs;
        d.database = u"demo"_qs;
        d.store = u"1 - Centro"_qs;
        d.period = u"De 01/12/2026 a 15/12/2026"_qs;
        d.chartsOrder = {u"sales_by_seller"_qs, u"average_ticket"_qs};
        d.madeAt = QDateTime(QDate(2026, 12, 16), QTime(10, 30));
        d.data.salesByStore = {{{u"loja"_qs, 1}, {u"lojad"_qs, u"Centro"_qs}, {u"invoicing"_qs, 1500.5}}};
        d.data.products = {
            {{u"descricao"_qs, u"UTILIDADES"_qs}, {u"vendas"_qs, 99.0}, {u"quantidade"_qs, 3}}};
        d.data.monthlyVariation = {{0, 10.0}, {1, 20.0}};
        d.loading = {u"header"_qs, u"average_ticket"_qs};
        d.failures = {{u"sales_by_seller"_qs, u"Não foi possível carregar estes dados."_qs}};
        const QString file = written(d);
        QVERIFY(!file.isEmpty());
        const QString flow = pdf::text(file, false);
        QVERIFY2(flow.contains(u"Feito em 16/12/2026 10:30"_qs), qPrintable(flow.left(300)));
        // Loading: the key figures and the ticket, each on page 1 and in the tables.
        QCOMPARE(flow.count(ReportTexts::loading()), 4);
        QCOMPARE(flow.count(u"Não foi possível carregar estes dados."_qs), 2);
        // The user's order first, then the rest, in the tables as on the charts page; each titled.
        const QString tables = pdf::text(file, false, 2);
        const qsizetype seller = tables.indexOf(u"Vendas por Vendedor"_qs),
                        ticket = tables.indexOf(u"Ticket Médio"_qs),
                        product = tables.indexOf(u"Vendas por Produto"_qs);
        QVERIFY(seller >= 0 && seller < ticket && ticket < product);
        for (const QString& title : {u"Vendas - Variação Mensal"_qs, u"Vendas por Loja"_qs,
                                     u"Vendas por Forma de Pagamento"_qs, u"Indicadores"_qs})
            QVERIFY2(flow.contains(title), qPrintable(title));
        // Empty sets say so: the payment methods came with nothing.
        QVERIFY(flow.contains(u"Sem dados a serem exibidos"_qs));
        QVERIFY(flow.contains(u"1 - Centro: R$ 1.500,50"_qs));
        QCOMPARE(pdf::images(file), 0);
    }

    // Table cells are set from the font's map, or shaped when they need it (a combining mark, a
    // character from another font): either way each reads back whole, in its row, clear of the next
    // column.
    void everyCellReadsBack() {
        const QStringList names{u"Pão Francês Vale Verde 500g"_qs, u"AÇAÍ TRADICIONAL 1L"_qs,
                                u"Cafe\u0301 Torrado"_qs, u"Chá ☕ Mate"_qs, u"WAVE & Tôr 10\"x20\""_qs};
        ReportDocument d;
        d.dashboard = u"Vendas"_qs;
        for (qsizetype i = 0; i < names.size(); ++i)
            d.data.products.append({{u"descricao"_qs, names.at(i)},
                                    {u"vendas"_qs, 1000.25 + double(i)},
                                    {u"quantidade"_qs, int(7 * (i + 1))}});
        const QString file = written(d);
        QVERIFY(!file.isEmpty());
        // Laid out as on the page, blanks kept: a cell run into the next column loses the gap between.
        const QStringList lines = pdf::run(u"pdftotext"_qs, {u"-enc"_qs, u"UTF-8"_qs, u"-f"_qs, u"2"_qs,
                                                             u"-layout"_qs, file, u"-"_qs})
                                      .normalized(QString::NormalizationForm_C)
                                      .split(u'\n');
        for (qsizetype i = 0; i < names.size(); ++i) {
            const QString name = names.at(i).normalized(QString::NormalizationForm_C);
            const QString figure = u"%1.25"_qs.arg(1000 + i);
            const QRegularExpression row(QRegularExpression::escape(name) + u"\\s{2,}"_qs +
                                         QRegularExpression::escape(figure) + u"\\s+"_qs +
                                         QString::number(7 * (i + 1)));
            const bool found = std::any_of(lines.begin(), lines.end(),
                                           [&](const QString& line) { return row.match(line).hasMatch(); });
            QVERIFY2(found, qPrintable(name + u"\n"_qs + lines.join(u'\n')));
        }
    }
};

QTEST_MAIN(TestPdfReport)
#include "tst_pdf_report.moc"
