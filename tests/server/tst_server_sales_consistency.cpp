// Every figure the server answers against SQL over the stored orders and items, and the
// figures against each other: the parts of a total add up to it.
#include "ledger.h"
#include "reference_server.h"
#include "test_day.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>
#include <cmath>

using namespace test;
using namespace Qt::Literals::StringLiterals;

namespace {

// Amounts are whole cents on the server; half a cent covers the rounding of the decimal text.
bool sameMoney(double a, double b) {
    // The bound is strict and under one cent, so 10.10 against 10.11 fails. It also fits figures
    // that are not whole cents: an average of 100.00 over 3 orders is 33.3333, and an answer
    // rounded to 33.33 still passes.
    return std::fabs(a - b) < 0.005;
}

// A QDateTime built without a zone is in local time, so days and months start at the machine's own
// midnight. The epoch values bound in the SQL and the times sent to the server both start from it.
QDateTime localMidnight(const QDate& d) {
    return QDateTime(d, QTime(0, 0));
}

} // namespace

// Qt Test runs initTestCase first, then the other slots, a slot with a `_data` twin once for each
// row. The tests only read, so they share one server, one token and one ledger, and none depends
// on what another left behind.
class SalesConsistencyTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ReferenceServer> mServer;
    Http mHttp;
    // Token of account 1, sent with every request. The tests compare costs and profits and go back
    // as far as three years, so the account used here must see cost figures and have no days
    // limit.
    QString mToken;
    // Reads the database file in the server's own data folder, so it can only be created once the
    // server exists.
    std::unique_ptr<Ledger> mLedger;

    // A status other than 200 does not fail the test here, as QVERIFY could only return from this
    // helper. It is logged, and the caller's own comparisons have to notice the wrong content.
    QJsonDocument fetch(const QString& rest) {
        const Answer a =
            mHttp.get(mServer->baseUrl() + QStringLiteral("/api/v1/sales/") + rest, dataHeaders(mToken));
        if (a.status != 200)
            qWarning("status %d for %s: %s", a.status, qPrintable(rest), a.body.constData());
        return a.json();
    }
    // Fills two path segments, begin and end, so one placeholder in a path template stands for
    // both.
    static QString period(const QDateTime& begin, const QDateTime& end) {
        return wireUtc(begin) + QLatin1Char('/') + wireUtc(end);
    }
    QJsonObject values(const QDateTime& begin, const QDateTime& end, int store) {
        return fetch(QStringLiteral("values/%1/%2").arg(period(begin, end)).arg(store)).object();
    }
    // Rows shared by the key figures test and the sums test. Store 0 means all stores, both in the
    // request path and in the `?3 = 0` of the SQL.
    static void addPeriods() {
        QTest::addColumn<QDateTime>("begin");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<int>("store");
        const QDateTime now = testday::now().dateTime();
        const QDate today = now.date();
        const QDate firstOfMonth(today.year(), today.month(), 1);
        QTest::newRow("month so far, all stores") << localMidnight(firstOfMonth) << now << 0;
        // Both ends of a period are inclusive, so a whole month stops one millisecond before the
        // next begins. In March this row runs from 1 February 00:00:00.000 to 23:59:59.999 on the
        // last day of February.
        QTest::newRow("last month, store 3")
            << localMidnight(firstOfMonth.addMonths(-1)) << localMidnight(firstOfMonth).addMSecs(-1) << 3;
        // Begins on a half second, so milliseconds have to survive the trip through the path for
        // the edge to fall in the same place on both sides.
        QTest::newRow("yesterday afternoon, store 1") << QDateTime(today.addDays(-1), QTime(13, 15, 30, 500))
                                                      << QDateTime(today.addDays(-1), QTime(18, 45)) << 1;
        QTest::newRow("two years, all stores") << now.addYears(-3) << now.addDays(1) << 0;
        QTest::newRow("last 7 days, store 2") << now.addDays(-7) << now << 2;
        // The empty case: the SQL sums become 0 through COALESCE, and the lists of payment
        // methods, stores and sellers must add up to 0.
        QTest::newRow("next year, nothing sold") << now.addYears(1) << now.addYears(2) << 0;
    }

private slots:
    void initTestCase() {
        QVERIFY_THROWS_NO_EXCEPTION(mServer = std::make_unique<ReferenceServer>());
        mToken = signIn(mHttp, mServer->baseUrl(), "demo", QStringLiteral("1"), QStringLiteral("demo123"));
        // A failure in initTestCase keeps Qt Test from running the tests, so none of them runs
        // without a token.
        QVERIFY(!mToken.isEmpty());
        mLedger = std::make_unique<Ledger>(mServer->dataFolder() + QStringLiteral("/demo.db"));
    }

    void keyFigures_matchTheStoredItems_data() { addPeriods(); }
    void keyFigures_matchTheStoredItems() {
        QFETCH(QDateTime, begin);
        QFETCH(QDateTime, end);
        QFETCH(int, store);
        // From the items, not the order totals, so the two stored views of a sale are checked too.
        const auto row =
            mLedger->rows("SELECT COUNT(DISTINCT p.id), COALESCE(SUM(i.valor), 0), COALESCE(SUM(i.custo), 0) "
                          "FROM pedidos p JOIN itens i ON i.pedido = p.id "
                          "WHERE p.datahora BETWEEN ?1 AND ?2 AND (?3 = 0 OR p.loja = ?3)",
                          {begin.toMSecsSinceEpoch(), end.toMSecsSinceEpoch(), store})[0];
        // The join yields one row per item, so an order with three items appears three times and
        // only DISTINCT counts it once. An aggregate without GROUP BY returns exactly one row even
        // when nothing matches, which is why taking `[0]` is fine.
        const qlonglong orders = row[0].toLongLong();
        const double sales = row[1].toLongLong() / 100.0;
        const double cost = row[2].toLongLong() / 100.0;

        const QJsonObject v = values(begin, end, store);
        QCOMPARE(v.value(QStringLiteral("orders")).toInteger(), orders);
        QVERIFY(sameMoney(v.value(QStringLiteral("sales_amount")).toDouble(), sales));
        QVERIFY(sameMoney(v.value(QStringLiteral("cost")).toDouble(), cost));
        QVERIFY(sameMoney(v.value(QStringLiteral("lucre")).toDouble(), sales - cost));
        // Without orders the average must be 0 rather than a division by zero. The return also
        // skips the markup check, whose divisor would be a cost of 0.
        if (orders == 0) {
            QCOMPARE(v.value(QStringLiteral("average_ticket")).toDouble(), 0.0);
            return;
        }
        QVERIFY(sameMoney(v.value(QStringLiteral("average_ticket")).toDouble(), sales / orders));
        // Markup is profit as a percentage of cost: sales of 100.00 at a cost of 80.00 give 25. It
        // is a ratio and not an amount of cents, hence the tighter tolerance.
        QVERIFY(std::fabs(v.value(QStringLiteral("markup")).toDouble() - (sales - cost) / cost * 100.0) <
                1e-6);
    }

    void paymentMethodsAndStores_sumToTheSalesAmount_data() { addPeriods(); }
    void paymentMethodsAndStores_sumToTheSalesAmount() {
        QFETCH(QDateTime, begin);
        QFETCH(QDateTime, end);
        QFETCH(int, store);
        // The total that the three breakdowns below, by payment method, store and seller, must
        // each add up to for the same period and store.
        const double salesAmount = values(begin, end, store).value(QStringLiteral("sales_amount")).toDouble();

        double methods = 0;
        QSet<QString> names;
        for (const QJsonValue& r :
             fetch(QStringLiteral("by_payment_method/%1/%2").arg(period(begin, end)).arg(store)).array()) {
            methods += r.toObject().value(QStringLiteral("total")).toDouble();
            names << r.toObject().value(QStringLiteral("payment_method")).toString();
        }
        QVERIFY2(sameMoney(methods, salesAmount),
                 qPrintable(QStringLiteral("%1 vs %2").arg(methods).arg(salesAmount)));
        // A set, so the limit is on distinct names. It stays empty when nothing was sold.
        QVERIFY(names.size() <= 6);

        // Each store's share equals that store's own key figure.
        double stores = 0;
        const QJsonArray byStore =
            fetch(QStringLiteral("by_store/%1/%2").arg(period(begin, end)).arg(store)).array();
        for (const QJsonValue& r : byStore) {
            const QJsonObject o = r.toObject();
            stores += o.value(QStringLiteral("invoicing")).toDouble();
            const int loja = o.value(QStringLiteral("loja")).toInt();
            // Asking for one store may return only that store; asking for 0 may return any.
            QVERIFY(store == 0 || loja == store);
            // Sends a second request for this store alone, so two separate endpoints have to agree
            // on the same figure.
            QVERIFY(sameMoney(o.value(QStringLiteral("invoicing")).toDouble(),
                              values(begin, end, loja).value(QStringLiteral("sales_amount")).toDouble()));
        }
        QVERIFY(sameMoney(stores, salesAmount));

        // The trailing 0 in the path asks for every seller.
        double sellers = 0;
        for (const QJsonValue& r :
             fetch(QStringLiteral("by_seller/%1/%2/0").arg(period(begin, end)).arg(store)).array())
            sellers += r.toObject().value(QStringLiteral("invoicing")).toDouble();
        QVERIFY(sameMoney(sellers, salesAmount));
    }

    void seller_filterGivesThatSellersOwnFigures() {
        const QDateTime end = testday::now().dateTime();
        const QDateTime begin = end.addDays(-30);
        const QJsonArray all = fetch(QStringLiteral("by_seller/%1/2/0").arg(period(begin, end))).array();
        const QJsonArray one = fetch(QStringLiteral("by_seller/%1/2/57").arg(period(begin, end))).array();
        // Must come before `first()`, which needs a non-empty array.
        QCOMPARE(one.size(), 1);
        const QJsonObject mine = one.first().toObject();
        QCOMPARE(mine.value(QStringLiteral("seller")).toString(),
                 mLedger->scalar("SELECT nome FROM vendedores WHERE matr = 57").toString());
        // Taken from the order totals and without a store filter, while the request names store 2.
        // The two agree only as long as every order of seller 57 in the period belongs to store 2.
        const auto row = mLedger->rows("SELECT COUNT(*), SUM(total), SUM(total - custo) FROM pedidos "
                                       "WHERE vendedor = 57 AND datahora BETWEEN ?1 AND ?2",
                                       {begin.toMSecsSinceEpoch(), end.toMSecsSinceEpoch()})[0];
        QCOMPARE(mine.value(QStringLiteral("orders")).toInteger(), row[0].toLongLong());
        QVERIFY(sameMoney(mine.value(QStringLiteral("invoicing")).toDouble(), row[1].toLongLong() / 100.0));
        QVERIFY(sameMoney(mine.value(QStringLiteral("lucro")).toDouble(), row[2].toLongLong() / 100.0));
        // Compares whole objects, so filtering by seller must leave every field of the record as
        // it is in the full list, not just the amounts.
        bool found = false;
        for (const QJsonValue& r : all)
            found = found || r.toObject() == mine;
        QVERIFY(found);
        // A seller of another store sells nothing in store 2.
        QVERIFY(fetch(QStringLiteral("by_seller/%1/2/10").arg(period(begin, end))).array().isEmpty());
    }

    void monthlyVariation_eachMonthEqualsThatMonthsSalesAmount_data() {
        QTest::addColumn<int>("store");
        QTest::newRow("all stores") << 0;
        QTest::newRow("store 4") << 4;
    }
    void monthlyVariation_eachMonthEqualsThatMonthsSalesAmount() {
        QFETCH(int, store);
        // The last twelve months, as the dashboard asks for them: local texts, no Z.
        const QDateTime now = testday::now().dateTime();
        // Goes back a year, then forward a month through addMonths, which carries the year. On 15
        // March 2025 this gives 1 April 2024, so the range up to now touches twelve different
        // months and no month number comes twice. In December it gives 1 January of the same year.
        const QDate from = QDate(now.date().year() - 1, now.date().month(), 1).addMonths(1);
        const QJsonArray months = fetch(QStringLiteral("monthly_variation/%1/%2/%3")
                                            .arg(wireLocal(localMidnight(from)), wireLocal(now))
                                            .arg(store))
                                      .array();
        QSet<int> seen;
        for (const QJsonValue& r : months) {
            const int mes = r.toObject().value(QStringLiteral("mes")).toInt();
            QVERIFY(!seen.contains(mes));
            seen << mes;
            // The record holds a month number without a year, so the year is worked out from the
            // start of the range. With a start of 1 April 2024, month 5 stays in 2024, while month
            // 2 would fall before the start and moves to February 2025.
            QDate first(from.year(), mes, 1);
            if (first < from)
                first = first.addYears(1);
            // The current month ends at `now`, as the request did; earlier months end at their
            // last millisecond.
            const QDateTime end = std::min(localMidnight(first.addMonths(1)).addMSecs(-1), now);
            const double expected =
                values(localMidnight(first), end, store).value(QStringLiteral("sales_amount")).toDouble();
            QVERIFY2(sameMoney(r.toObject().value(QStringLiteral("total")).toDouble(), expected),
                     qPrintable(QStringLiteral("month %1").arg(mes)));
        }
        // One record per local month that sold something (the current one may not have yet).
        const qlonglong monthsWithSales =
            mLedger
                ->scalar("SELECT COUNT(DISTINCT strftime('%m', datahora / 1000, 'unixepoch', 'localtime')) "
                         "FROM pedidos WHERE datahora BETWEEN ?1 AND ?2 AND (?3 = 0 OR loja = ?3)",
                         {localMidnight(from).toMSecsSinceEpoch(), now.toMSecsSinceEpoch(), store})
                .toLongLong();
        // Eleven full months must have sales. This also keeps the loop above from passing on an
        // empty answer.
        QVERIFY(monthsWithSales >= 11);
        QCOMPARE(seen.size(), monthsWithSales);
    }

    void averageTicket_isEachMonthsSalesOverOrders() {
        const int year = testday::now().date().year() - 1;
        const QJsonArray months = fetch(QStringLiteral("average_ticket/%1/5").arg(year)).array();
        // Twelve records means store 5 has to have sold something in each month of last year.
        QCOMPARE(months.size(), 12);
        for (const QJsonValue& r : months) {
            const int mes = r.toObject().value(QStringLiteral("mes")).toInt();
            const QDateTime begin = localMidnight(QDate(year, mes, 1));
            const QJsonObject v = values(begin, begin.addMonths(1).addMSecs(-1), 5);
            // In this answer the field `markup` carries the average ticket, so it is compared with
            // `average_ticket` of the key figures and not with their `markup`.
            QVERIFY(sameMoney(r.toObject().value(QStringLiteral("markup")).toDouble(),
                              v.value(QStringLiteral("average_ticket")).toDouble()));
        }
        // A year before the data: nothing, so the dashboard draws twelve zeros.
        QVERIFY(fetch(QStringLiteral("average_ticket/%1/0").arg(year - 5)).array().isEmpty());
    }

    void products_matchTheItemsAndTheSummaryPathAgrees_data() {
        QTest::addColumn<QString>("medida");
        QTest::addColumn<QString>("agrupamento");
        QTest::addColumn<int>("store");
        QTest::newRow("sales by product, all stores") << u"VENDAS"_s << u"PRODUTO"_s << 0;
        QTest::newRow("quantity by structure, store 2") << u"QUANTIDADE"_s << u"ESTRUTURA"_s << 2;
        QTest::newRow("profit by group, all stores") << u"LUCRO"_s << u"GRUPO"_s << 0;
        QTest::newRow("sales by supplier, store 6") << u"VENDAS"_s << u"FORNECEDOR"_s << 6;
        QTest::newRow("profit by brand, store 1") << u"LUCRO"_s << u"MARCA"_s << 1;
    }
    void products_matchTheItemsAndTheSummaryPathAgrees() {
        QFETCH(QString, medida);
        QFETCH(QString, agrupamento);
        QFETCH(int, store);
        // Partial days at both ends, so the summary path has edges to add from the items.
        const QDateTime begin(testday::now().date().addDays(-45), QTime(15, 20, 10, 5));
        const QDateTime end(testday::now().date().addDays(-3), QTime(9, 40, 0, 999));
        // The three-argument `arg` fills the lowest placeholders, %1 to %3, in one go and leaves
        // %4 and %5. The next two calls fill those in order: first the flag, then the store. The
        // result reads by_product/VENDAS/PRODUTO/false/begin/end/0.
        const QString rest =
            QStringLiteral("by_product/%1/%2/%4/%3/%5").arg(medida, agrupamento, period(begin, end));
        const QJsonDocument plain = fetch(rest.arg(QStringLiteral("false")).arg(store));
        const QJsonDocument optimized = fetch(rest.arg(QStringLiteral("true")).arg(store));
        QVERIFY(!plain.array().isEmpty());
        // Exact equality of the documents, order included, so both paths must also break ties
        // between equal amounts the same way.
        QCOMPARE(optimized, plain);

        // Maps each grouping to the column its `codigo` comes from. The name is put into the SQL
        // text because a column cannot be a bound parameter.
        const QMap<QString, QString> column = {
            {QStringLiteral("PRODUTO"), QStringLiteral("pr.id")},
            {QStringLiteral("ESTRUTURA"), QStringLiteral("pr.estrutura")},
            {QStringLiteral("GRUPO"), QStringLiteral("pr.grupo")},
            {QStringLiteral("FORNECEDOR"), QStringLiteral("pr.fornecedor")},
            {QStringLiteral("MARCA"), QStringLiteral("pr.marca")}};
        const QString sql =
            QStringLiteral(
                "SELECT %1, SUM(i.valor), SUM(i.valor - i.custo), SUM(i.quantidade) "
                "FROM itens i JOIN pedidos p ON p.id = i.pedido JOIN produtos pr ON pr.id = i.produto "
                "WHERE p.datahora BETWEEN ?1 AND ?2 AND (?3 = 0 OR p.loja = ?3) GROUP BY 1")
                .arg(column.value(agrupamento));
        // Keyed by group code. Each row holds the code at 0, sales in cents at 1, profit in cents
        // at 2 and quantity at 3, and `measure` below is an index into it.
        QMap<qlonglong, QVariantList> expected;
        for (const auto& row : mLedger->rows(sql.toUtf8().constData(),
                                             {begin.toMSecsSinceEpoch(), end.toMSecsSinceEpoch(), store}))
            expected.insert(row[0].toLongLong(), row);
        const int measure = medida == QLatin1String("VENDAS") ? 1 : medida == QLatin1String("LUCRO") ? 2 : 3;
        QList<qlonglong> ranking = expected.keys();
        // Largest measure first. The keys start in ascending order and the sort is stable, so
        // equal measures stay in order of code.
        std::stable_sort(ranking.begin(), ranking.end(), [&](qlonglong a, qlonglong b) {
            return expected[a][measure].toLongLong() > expected[b][measure].toLongLong();
        });

        const QJsonArray records = plain.array();
        // The list is cut at 50 records: 80 groups give 50, 12 groups give 12.
        QCOMPARE(records.size(), std::min<qsizetype>(50, ranking.size()));
        for (qsizetype i = 0; i < records.size(); ++i) {
            const QJsonObject r = records[i].toObject();
            // A code the SQL did not produce yields an empty list, which the next check catches
            // before the row is indexed.
            const QVariantList& row = expected.value(r.value(QStringLiteral("codigo")).toInteger());
            QVERIFY(!row.isEmpty());
            QVERIFY(sameMoney(r.value(QStringLiteral("vendas")).toDouble(), row[1].toLongLong() / 100.0));
            QVERIFY(sameMoney(r.value(QStringLiteral("lucro")).toDouble(), row[2].toLongLong() / 100.0));
            QCOMPARE(r.value(QStringLiteral("quantidade")).toInteger(), row[3].toLongLong());
            // Same measure as the i-th of the expected ranking (ties may come in another order).
            QCOMPARE(row[measure].toLongLong(), expected[ranking[i]][measure].toLongLong());
        }
    }

    // Stopping the server is a check as well: if it fails, the server's error output becomes the
    // failure message.
    void cleanupTestCase() { QVERIFY2(mServer->stop(), qPrintable(mServer->errorOutput())); }
};

// Runs under a QCoreApplication, which is enough for the event loop and needs no display.
QTEST_GUILESS_MAIN(SalesConsistencyTest)
#include "tst_server_sales_consistency.moc"
