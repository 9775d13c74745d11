// wexo-report end to end against the reference server, as a user runs it.
#include "reference_server.h"
#include "test_day.h"

#include <QDateTime>
#include <QJsonArray>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {
// What one finished process left behind. The output stays raw bytes so tests can check field order
// in the text as well as parse it.
struct Run {
    int code = -1;
    QByteArray out;
    QString err;
};
} // namespace

// Each test starts the built binary as a separate process and judges it from outside: exit code,
// the two output streams, the files written and the requests the shared server counted.
class TestWexoReport : public QObject {
    Q_OBJECT
    std::unique_ptr<ReferenceServer> mServer;
    // The home folder of every run. It must still be empty at the end, which cleanupTestCase
    // checks, so files a test asks for go to a folder of its own.
    QTemporaryDir mHome;

    // Runs the program to its end and collects the result. The password goes in through
    // WEXO_PASSWORD, or as one line on standard input with `viaStdin`; a null password without
    // `viaStdin` leaves the variable unset.
    Run report(QStringList arguments, const QString& password, bool viaStdin = false) {
        QProcess process;
        QProcessEnvironment env = testday::environment();
        // Whatever it does, the user's profile stays as it was.
        env.insert(u"HOME"_qs, mHome.path());
        // Set as well as HOME, because XDG variables inherited from the session would take
        // precedence over it and lead outside the test's folder.
        env.insert(u"XDG_CONFIG_HOME"_qs, mHome.filePath(u"config"_qs));
        env.insert(u"XDG_DATA_HOME"_qs, mHome.filePath(u"data"_qs));
        // A fixed zone, since the tests compare literal -03:00 bounds and the UTC times derived
        // from them.
        env.insert(u"TZ"_qs, u"America/Sao_Paulo"_qs);
        // A password in the tester's own environment would otherwise answer in the cases that type
        // one or give none.
        env.remove(u"WEXO_PASSWORD"_qs);
        if (!viaStdin && !password.isNull())
            env.insert(u"WEXO_PASSWORD"_qs, password);
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(WEXO_REPORT_BINARY), arguments);
        if (viaStdin)
            process.write(password.toUtf8() + '\n');
        // Ends standard input, so a program reading a password from it meets the end of the file
        // instead of waiting for more.
        process.closeWriteChannel();
        // QVERIFY returns without a value and cannot be used in a method that returns a Run, so a
        // hang aborts the whole test program.
        if (!process.waitForFinished(60000))
            qFatal("wexo-report did not finish");
        return {process.exitCode(), process.readAllStandardOutput(),
                QString::fromUtf8(process.readAllStandardError())};
    }
    // The connection options a valid run starts with. Tests append their own options to the
    // returned list.
    QStringList base(const QString& user) const {
        return {u"--server"_qs, mServer->baseUrl(), u"--database"_qs, u"demo"_qs, u"--user"_qs, user};
    }

private Q_SLOTS:
    void initTestCase() { mServer = std::make_unique<ReferenceServer>(); }
    // Runs before every test function and every data row, so request counts belong to one row and
    // an injected fault does not reach the next.
    void init() {
        mServer->clearFaults();
        mServer->resetCounters();
    }
    // Hidden entries are listed too, because profile folders usually begin with a dot.
    void cleanupTestCase() {
        mServer.reset();
        // Nothing was written into the profile by any run.
        QCOMPARE(QDir(mHome.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
    }

    void aPeriodAndStoreAsJson() {
        const Run run = report(base(u"1"_qs) << u"--from"_qs << u"2025-10-01"_qs << u"--to"_qs
                                             << u"2025-10-31"_qs << u"--store"_qs << u"2"_qs,
                               u"demo123"_qs);
        QVERIFY2(run.code == 0, qPrintable(run.err));
        QJsonParseError error{};
        const QJsonObject report = QJsonDocument::fromJson(run.out, &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        const QJsonObject period = report.value(u"period"_qs).toObject();
        QCOMPARE(period.value(u"begin"_qs).toString(), u"2025-10-01T00:00:00.000-03:00"_qs);
        // The last microsecond of the day is included. At -03:00 this is 2025-11-01
        // 02:59:59.999999 in UTC, the end that the request path below must carry.
        QCOMPARE(period.value(u"end"_qs).toString(), u"2025-10-31T23:59:59.999999-03:00"_qs);
        QCOMPARE(report.value(u"store"_qs).toInt(), 2);
        const QJsonArray header = report.value(u"header"_qs).toArray();
        // Six key figures for a user who may see costs; defaultsFollowTheRights expects three for
        // one who may not.
        QCOMPARE(header.size(), 6);
        QCOMPARE(header.at(0).toObject().value(u"title"_qs).toString(), u"Vendas"_qs);
        // Only the form is checked, as in "R$ 1.234,56": dots between thousands, a comma and two
        // decimals.
        QVERIFY(QRegularExpression(u"^R\\$ [0-9.]+,[0-9]{2}$"_qs)
                    .match(header.at(0).toObject().value(u"text"_qs).toString())
                    .hasMatch());
        QVERIFY(header.at(5).toObject().value(u"text"_qs).toString().endsWith(u" %"_qs));
        // Twelve entries although the period is a single month: this set and the monthly variation
        // cover a year.
        QCOMPARE(report.value(u"average_ticket"_qs).toArray().size(), 12);
        const QJsonArray months = report.value(u"monthly_variation"_qs).toArray();
        QCOMPARE(months.size(), 12);
        QVERIFY(!report.value(u"sales_by_payment_method"_qs).toArray().isEmpty());
        QVERIFY(!report.value(u"sales_by_store"_qs).toArray().isEmpty());
        const QJsonObject product = report.value(u"products"_qs).toArray().first().toObject();
        // keys() comes back sorted, so this proves which fields exist and not their order; the
        // search in the raw output below covers the order.
        QCOMPARE(product.keys(),
                 (QStringList{u"custo"_qs, u"descricao"_qs, u"lucro"_qs, u"quantidade"_qs, u"vendas"_qs}));
        // Products keep their entries' order on paper: descrição first.
        QVERIFY(run.out.indexOf("{\"descricao\": ") > 0);
        // The seven requests carried the period in UTC and the store; the session was revoked.
        QCOMPARE(mServer->requestsTo(u"/api/v1/sales/values/2025-10-01%2003:00:00.000Z/"
                                     "2025-11-01%2002:59:59.999999Z/2"_qs),
                 1);
        QCOMPARE(mServer->requestsTo(u"/api/v2/auth/revoke"_qs), 1);
    }

    // No period, store or format is given, so the run shows the defaults, including JSON on
    // standard output.
    void defaultsFollowTheRights() {
        // DUD with seven days, own store 2, no cost figures; the password typed on standard input.
        const Run run = report(base(u"57"_qs), u"vendedor"_qs, true);
        QVERIFY2(run.code == 0, qPrintable(run.err));
        const QJsonObject report = QJsonDocument::fromJson(run.out).object();
        QCOMPARE(report.value(u"store"_qs).toInt(), 2);
        QCOMPARE(report.value(u"header"_qs).toArray().size(), 3);
        const QDateTime begin = QDateTime::fromString(
            report.value(u"period"_qs).toObject().value(u"begin"_qs).toString(), Qt::ISODateWithMs);
        const QDateTime end = QDateTime::fromString(
            report.value(u"period"_qs).toObject().value(u"end"_qs).toString(), Qt::ISODateWithMs);
        // Checked first because daysTo gives 0 for an invalid date, which would pass the next
        // check.
        QVERIFY(begin.isValid() && end.isValid());
        // The first of the month unless that is more than seven days back.
        QVERIFY(begin.daysTo(end) <= 7);
        for (const QJsonValue& seller : report.value(u"sales_by_seller"_qs).toArray())
            QCOMPARE(seller.toObject().value(u"matr"_qs).toInt(), 57);
        // No cost or profit in any list, though the server sends the profit of sellers and stores.
        for (const char* set : {"products", "sales_by_seller", "sales_by_store", "sales_by_payment_method"}) {
            // An empty list would pass the key checks without proving anything, hence the check
            // that there are records.
            const QJsonArray records = report.value(QString::fromLatin1(set)).toArray();
            QVERIFY2(!records.isEmpty(), set);
            for (const QJsonValue& record : records)
                for (const char* key : {"lucro", "custo", "cost", "lucre", "markup"})
                    QVERIFY2(!record.toObject().contains(QString::fromLatin1(key)), set);
        }
        QCOMPARE(report.value(u"products"_qs).toArray().first().toObject().keys(),
                 (QStringList{u"descricao"_qs, u"quantidade"_qs, u"vendas"_qs}));
        QCOMPARE(mServer->requestsTo(u"/api/v2/auth/revoke"_qs), 1);
    }

    void csvColumnsFollowTheCostRight_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("products");
        QTest::addColumn<QByteArray>("sellers");
        QTest::addColumn<int>("figures");
        // `figures` also tells the rows apart: 3 without the costs right, 6 with it. The product
        // columns have an order of their own, while the seller columns are alphabetical.
        QTest::newRow("seller 57, without")
            << u"57"_qs << u"vendedor"_qs << QByteArray("descricao,vendas,quantidade\r\n")
            << QByteArray("invoicing,loja,matr,orders,seller\r\n") << 3;
        QTest::newRow("manager 10, with")
            << u"10"_qs << u"gerente"_qs << QByteArray("descricao,vendas,lucro,custo,quantidade\r\n")
            << QByteArray("invoicing,loja,lucro,matr,orders,seller\r\n") << 6;
    }
    void csvColumnsFollowTheCostRight() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QByteArray, products);
        QFETCH(QByteArray, sellers);
        QFETCH(int, figures);
        QTemporaryDir out;
        const Run run =
            report(base(user) << u"--format"_qs << u"csv"_qs << u"--out"_qs << out.path(), password);
        QVERIFY2(run.code == 0, qPrintable(run.err));
        // A file that cannot be opened reads as empty, which fails the column checks on products
        // and sellers and the line count of header.csv.
        const auto read = [&](const char* name) {
            QFile file(out.filePath(QString::fromLatin1(name)));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        QVERIFY(read("products.csv").startsWith(products));
        QVERIFY(read("sales_by_seller.csv").startsWith(sellers));
        // Works both ways: the file must begin with the columns including lucro for the manager
        // and must not for the seller.
        QCOMPARE(read("sales_by_store.csv").startsWith("invoicing,loja,lojad,lucro,orders\r\n"),
                 figures == 6);
        // One line per figure plus the column line: 4 lines for the seller, 7 for the manager.
        QCOMPARE(read("header.csv").count('\n'), figures + 1);
        if (figures == 3)
            for (const char* name :
                 {"products.csv", "sales_by_seller.csv", "sales_by_store.csv", "header.csv"})
                for (const char* word : {"lucro", "custo", "Custo", "Lucro", "Markup"})
                    QVERIFY2(!read(name).contains(word), name);
    }

    void csvFilesPerDataSet() {
        QTemporaryDir out;
        // Variant 12 ranks by profit, so this needs a user with the costs right; seller 57 is
        // refused it in the failure rows.
        const Run run = report(base(u"10"_qs) << u"--format"_qs << u"csv"_qs << u"--out"_qs << out.path()
                                              << u"--products"_qs << u"12"_qs << u"--optimized"_qs
                                              << u"--year"_qs << u"2025"_qs,
                               u"gerente"_qs);
        QVERIFY2(run.code == 0, qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
        // entryList sorts by name, so the expected names are alphabetical, and an extra file fails
        // the comparison as a missing one does.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files),
                 (QStringList{u"average_ticket.csv"_qs, u"header.csv"_qs, u"monthly_variation.csv"_qs,
                              u"products.csv"_qs, u"sales_by_payment_method.csv"_qs,
                              u"sales_by_seller.csv"_qs, u"sales_by_store.csv"_qs}));
        QFile products(out.filePath(u"products.csv"_qs));
        QVERIFY(products.open(QIODevice::ReadOnly));
        QCOMPARE(products.readLine(), QByteArray("descricao,vendas,lucro,custo,quantidade\r\n"));
        QFile months(out.filePath(u"monthly_variation.csv"_qs));
        QVERIFY(months.open(QIODevice::ReadOnly));
        // The column line and twelve months.
        QCOMPARE(months.readAll().count('\n'), 13);
        // The year goes out as plain local bounds, without the shift to UTC and the Z that the
        // sales period gets.
        QCOMPARE(mServer->requestsTo(u"/api/v1/sales/monthly_variation/2025-01-01%2000:00:00.000/"
                                     "2025-12-31%2023:59:59.999999/1"_qs),
                 1);
    }

    // The first of `arguments` is the user, the rest are extra options. `revokes` is 0 where no
    // session was opened and 1 where the failure came after the login, which must still be closed.
    void failuresSayWhatTheDashboardWouldSay_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("faultPath");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("revokes");
        QTest::newRow("wrong password") << QStringList{u"10"_qs} << u"errada"_qs << QString()
                                        << u"Exception: Usuário ou senha inválidos."_qs << 0;
        QTest::newRow("store not allowed") << QStringList{u"57"_qs, u"--store"_qs, u"3"_qs} << u"vendedor"_qs
                                           << QString() << u"Exception: A loja 3 não está disponível"_qs << 1;
        QTest::newRow("beyond the look-back")
            << QStringList{u"57"_qs, u"--from"_qs, u"2020-01-01"_qs} << u"vendedor"_qs << QString()
            << u"Exception: O período pedido"_qs << 1;
        // Only the sellers' request fails, yet the whole run does. The expected text carries the
        // status text of the 500, not the body "falhou".
        QTest::newRow("a refused data set")
            << QStringList{u"1"_qs} << u"demo123"_qs << u"/api/v1/sales/by_seller/*"_qs
            << u"Exception: Erro ao obter dados dos Vendedores!\nInternal Server Error\n"_qs << 1;
        QTest::newRow("a profit ranking without the costs right")
            << QStringList{u"57"_qs, u"--products"_qs, u"12"_qs} << u"vendedor"_qs << QString()
            << u"Exception: A variante 12 do gráfico de produtos (Lucro por Grupo e Sub-Grupo) não está "
               "disponível para este usuário."_qs
            << 1;
        // The null password makes the test use standard input, where the program finds just an
        // empty line.
        QTest::newRow("no password") << QStringList{u"1"_qs} << QString() << QString()
                                     << u"Exception: Nenhuma senha"_qs << 0;
    }
    void failuresSayWhatTheDashboardWouldSay() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, password);
        QFETCH(QString, faultPath);
        QFETCH(QString, message);
        QFETCH(int, revokes);
        if (!faultPath.isEmpty())
            mServer->addFault({{u"path"_qs, faultPath}, {u"status"_qs, 500}, {u"body"_qs, u"falhou"_qs}});
        // takeFirst removes the user before the rest is appended: {57, --store, 3} becomes the
        // base options for 57 followed by --store 3.
        const Run run = report(base(arguments.takeFirst()) + arguments, password, password.isNull());
        // 1 is a failed run; wrong usage exits with 2.
        QCOMPARE(run.code, 1);
        // A failed run leaves no partial report on standard output.
        QVERIFY(run.out.isEmpty());
        QVERIFY2(run.err.startsWith(message), qPrintable(run.err));
        QCOMPARE(mServer->requestsTo(u"/api/v2/auth/revoke"_qs), revokes);
    }

    void badArgumentsPrintTheUsage_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("nothing") << QStringList{};
        // There is no such option, so it is refused even though a valid password is in the
        // environment.
        QTest::newRow("a password argument") << QStringList{u"--password"_qs, u"demo123"_qs};
        QTest::newRow("ftp server") << QStringList{u"--server"_qs, u"ftp://h"_qs};
        QTest::newRow("bad date") << QStringList{u"--from"_qs, u"17/10/2024"_qs};
        // Both dates are valid by themselves; only their order is wrong.
        QTest::newRow("end before begin")
            << QStringList{u"--from"_qs, u"2024-10-02"_qs, u"--to"_qs, u"2024-10-01"_qs};
        QTest::newRow("products 15") << QStringList{u"--products"_qs, u"15"_qs};
        QTest::newRow("negative store") << QStringList{u"--store"_qs, u"-1"_qs};
        QTest::newRow("format xml") << QStringList{u"--format"_qs, u"xml"_qs};
        QTest::newRow("year 99") << QStringList{u"--year"_qs, u"99"_qs};
        // The base options go in front, so --store is the last argument and nothing follows it.
        QTest::newRow("value missing") << QStringList{u"--store"_qs};
    }
    void badArgumentsPrintTheUsage() {
        QFETCH(QStringList, arguments);
        QStringList all = arguments;
        // The base options are valid, which leaves the row's own argument as the one at fault. The
        // empty row and the row with its own --server run as they stand.
        if (!arguments.contains(u"--server"_qs) && !arguments.isEmpty())
            all = base(u"1"_qs) + arguments;
        const Run run = report(all, u"demo123"_qs);
        QCOMPARE(run.code, 2);
        QVERIFY2(run.err.contains(u"Uso: wexo-report --server URL"_qs), qPrintable(run.err));
        // Arguments are judged before the login, so the server hears nothing.
        QCOMPARE(mServer->requestsTo(u"/api/v2/auth"_qs), 0);
    }
};

// No GUI application is needed here, so the tests run without a display.
QTEST_GUILESS_MAIN(TestWexoReport)
#include "tst_wexo_report.moc"
