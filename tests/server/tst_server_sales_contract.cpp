// The data interface as the dashboard reads it: each endpoint's shape and JSON types for every
// demo account that has the dashboard, the fifteen product rankings, argument checking and the two date-time
// forms.
#include "ledger.h"
#include "reference_server.h"
#include "test_day.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

using namespace test;
using namespace Qt::Literals::StringLiterals;

namespace {

// Starts one server on demo data, signs in over HTTP and compares its answers with hand-written
// expectations and with SQL run directly on the server's own databases. initTestCase fills the
// shared server, administrator token and ledger, and the test slots rely on all three, so it must
// succeed before they run; cleanupTestCase stops the server. Data-driven slots take their rows
// from the slot of the same name ending in _data. Record shapes are described as lists of key and
// Kind, which typeProblem checks one record at a time, returning an empty string when all is well.
enum class Kind { Text, Whole, Number, TextOrNull };

// Fails with the key's name when the record lacks it or holds another JSON type.
QString typeProblem(const QJsonObject& record, const QList<QPair<const char*, Kind>>& fields) {
    for (const auto& [key, kind] : fields) {
        // A key that is absent gives an undefined value, which is neither string, null nor double.
        // So a missing key fails even for TextOrNull, which accepts only an explicit JSON null.
        const QJsonValue v = record.value(QLatin1String(key));
        bool ok = false;
        switch (kind) {
        case Kind::Text:
            ok = v.isString();
            break;
        case Kind::TextOrNull:
            ok = v.isString() || v.isNull();
            break;
        case Kind::Number:
            ok = v.isDouble();
            break;
        case Kind::Whole:
            // isDouble() is true for any JSON number, so the variant type decides: Qt hands out
            // LongLong for a number it holds as an integer. 12 passes, 12.5 arrives as a double
            // and fails.
            ok = v.isDouble() && v.toVariant().typeId() == QMetaType::LongLong;
            break;
        }
        // Stops at the first bad key and quotes the whole record, so the failed comparison in the
        // caller shows the data at once. Keys that are not in the list are never reported; callers
        // test for forbidden ones with contains().
        if (!ok)
            return QLatin1String(key) + QStringLiteral(" has the wrong type in ") +
                   QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact));
    }
    return {};
}

// What the tests expect of a user, written by hand and not read from the server. If the demo
// accounts change their password, store or rights, this table has to follow.
struct Account {
    QString matr;
    QString senha;
    // When true, answers must carry cost and profit keys; when false, those keys must be absent.
    bool dlc;
    // When false, the user asks by_seller for their own matr and by_store for their own store, and
    // gets a single record from each.
    bool dov;
    // When false, the requests name the user's own store instead of 0.
    bool dal;
    int loja;
    // How many days back the user may look; the test period is cut to this when it is below 30.
    int dias;
};

Account account(const QString& matr) {
    static const QMap<QString, Account> accounts = {
        {QStringLiteral("1"), {QStringLiteral("1"), QStringLiteral("demo123"), true, true, true, 1, 365}},
        {QStringLiteral("10"), {QStringLiteral("10"), QStringLiteral("gerente"), true, true, true, 1, 90}},
        {QStringLiteral("57"), {QStringLiteral("57"), QStringLiteral("vendedor"), false, false, false, 2, 7}},
        {QStringLiteral("99"),
         {QStringLiteral("99"), QStringLiteral("semacesso"), false, false, false, 1, 1}},
    };
    // An unknown matr gives an Account with empty texts, not an error, so a user added to the test
    // rows needs an entry here too.
    return accounts.value(matr);
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order of
// declaration. Q_OBJECT in a .cpp file is why the .moc file is included after the class.
class SalesContractTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ReferenceServer> mServer;
    Http mHttp;
    QString mAdmin;
    // Reads the same database file the server answers from, which gives the tests figures that did
    // not pass through the HTTP interface.
    std::unique_ptr<Ledger> mLedger;

    // The rest is appended as it stands, which lets the bad-argument rows send malformed paths.
    // The stores endpoint lies outside this prefix, so its tests build their own URL.
    QString sales(const QString& rest) const {
        return mServer->baseUrl() + QStringLiteral("/api/v1/sales/") + rest;
    }
    // Always holds sales, whatever the day of the month or the hour.
    QString lastThirtyDays() const {
        // The clock is read once so that both ends come from the same instant and lie exactly 30
        // days apart.
        const QDateTime now = testday::now().dateTime();
        return wireUtc(now.addDays(-30)) + QLatin1Char('/') + wireUtc(now);
    }

private slots:
    void initTestCase() {
        // A constructor that throws becomes an ordinary test failure here. Qt Test then skips the
        // test slots, so they can use mServer without checking it.
        QVERIFY_THROWS_NO_EXCEPTION(mServer = std::make_unique<ReferenceServer>());
        mAdmin = signIn(mHttp, mServer->baseUrl(), "demo", QStringLiteral("1"), QStringLiteral("demo123"));
        QVERIFY(!mAdmin.isEmpty());
        // Has to come after the server is created, because the server tells where its data folder
        // is.
        mLedger = std::make_unique<Ledger>(mServer->dataFolder() + QStringLiteral("/demo.db"));
    }

    // Three users times eight endpoints make 24 rows. Each endpoint name must also be a key of
    // paths in the test and, except for values, of fields: a name missing from fields yields an
    // empty list, and typeProblem would then have nothing to check.
    void endpoint_answersInTheShapeTheDashboardReads_data() {
        QTest::addColumn<QString>("matr");
        QTest::addColumn<QString>("endpoint");
        // 99 has no dashboard: refused everything, which the rights test covers.
        for (const char* matr : {"1", "10", "57"})
            for (const char* endpoint : {"stores", "values", "by_payment_method", "average_ticket",
                                         "by_seller", "by_store", "monthly_variation", "by_product"})
                QTest::addRow("user %s %s", matr, endpoint)
                    << QString::fromLatin1(matr) << QString::fromLatin1(endpoint);
    }

    void endpoint_answersInTheShapeTheDashboardReads() {
        QFETCH(QString, matr);
        QFETCH(QString, endpoint);
        const Account a = account(matr);
        // Signs in as the row's user and not with mAdmin, since what the answer may contain
        // depends on whose token is sent.
        const QString token = signIn(mHttp, mServer->baseUrl(), "demo", a.matr, a.senha);
        QVERIFY(!token.isEmpty());

        // The arguments the dashboard sends for this user.
        const QDateTime now = testday::now().dateTime();
        // Never asks for more days than the user is allowed: user 57 gets 7, while users 1 and 10,
        // with 365 and 90, both get 30.
        const QDateTime begin = now.addDays(-std::min(a.dias, 30));
        const QString period = wireUtc(begin) + QLatin1Char('/') + wireUtc(now);
        // 0 asks for all stores. User 57 sends store 2 here, seller 57 and store filter 2; users 1
        // and 10 send 0 for all three.
        const int store = a.dal ? 0 : a.loja;
        const QString seller = a.dov ? QStringLiteral("0") : a.matr;
        // The by_store filter follows dov, whereas store above follows dal. The two flags agree in
        // the accounts tested, so mixing them up would go unnoticed here.
        const int storeFilter = a.dov ? 0 : a.loja;
        // Gives a range that touches twelve different months, the current one included. On 15
        // March 2025 it goes from 1 March 2024 to 1 April 2024, so April to March. Starting from
        // day 1 keeps the date valid even on 29 February.
        const QDateTime lastTwelveFrom(QDate(now.date().year() - 1, now.date().month(), 1).addMonths(1),
                                       QTime(0, 0));
        // The endpoints differ in their arguments: average_ticket takes a year, here the last one,
        // and monthly_variation gets local date-times where the others get UTC. by_product is
        // ranked by LUCRO only for users who may see profit.
        const QMap<QString, QString> paths = {
            {QStringLiteral("stores"), mServer->baseUrl() + QStringLiteral("/api/v1/stores")},
            {QStringLiteral("values"), sales(QStringLiteral("values/%1/%2").arg(period).arg(store))},
            {QStringLiteral("by_payment_method"),
             sales(QStringLiteral("by_payment_method/%1/%2").arg(period).arg(store))},
            {QStringLiteral("average_ticket"),
             sales(QStringLiteral("average_ticket/%1/%2").arg(now.date().year() - 1).arg(store))},
            {QStringLiteral("by_seller"),
             sales(QStringLiteral("by_seller/%1/%2/%3").arg(period).arg(store).arg(seller))},
            {QStringLiteral("by_store"),
             sales(QStringLiteral("by_store/%1/%2").arg(period).arg(storeFilter))},
            {QStringLiteral("monthly_variation"), sales(QStringLiteral("monthly_variation/%1/%2/%3")
                                                            .arg(wireLocal(lastTwelveFrom), wireLocal(now))
                                                            .arg(store))},
            {QStringLiteral("by_product"), sales(QStringLiteral("by_product/%1/PRODUTO/false/%2/%3")
                                                     .arg(a.dlc ? u"LUCRO"_s : u"VENDAS"_s, period)
                                                     .arg(store))},
        };

        const Answer answer = mHttp.get(paths.value(endpoint), dataHeaders(token));
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.contentType, QByteArray("application/json; charset=utf-8"));
        const QJsonDocument doc = answer.json();

        // values is the one endpoint that answers with a single object; the rest answer with
        // arrays and go on to the record checks below.
        if (endpoint == QLatin1String("values")) {
            QVERIFY(doc.isObject());
            const QJsonObject o = doc.object();
            QCOMPARE(typeProblem(o, {{"sales_amount", Kind::Number},
                                     {"orders", Kind::Whole},
                                     {"average_ticket", Kind::Number}}),
                     QString());
            // Cost and profit only for those who may see them.
            for (const char* key : {"cost", "lucre", "markup"}) {
                // Compared in both directions: a key missing for an entitled user fails, and so
                // does a key leaked to another user.
                QCOMPARE(o.contains(QLatin1String(key)), a.dlc);
                if (a.dlc)
                    QVERIFY(o.value(QLatin1String(key)).isDouble());
            }
            // Relies on demo orders in the shortest period tested, the last 7 days of store 2 for
            // user 57.
            QVERIFY(o.value(QStringLiteral("orders")).toInteger() > 0);
            return;
        }

        QVERIFY(doc.isArray());
        const QJsonArray records = doc.array();
        const QMap<QString, QList<QPair<const char*, Kind>>> fields = {
            {QStringLiteral("stores"), {{"loja", Kind::Whole}, {"lojad", Kind::Text}}},
            {QStringLiteral("by_payment_method"), {{"payment_method", Kind::Text}, {"total", Kind::Number}}},
            {QStringLiteral("average_ticket"), {{"mes", Kind::Whole}, {"markup", Kind::Number}}},
            {QStringLiteral("by_seller"),
             {{"seller", Kind::Text},
              {"orders", Kind::Whole},
              {"loja", Kind::Whole},
              {"invoicing", Kind::Number}}},
            {QStringLiteral("by_store"),
             {{"loja", Kind::Whole}, {"lojad", Kind::Text}, {"invoicing", Kind::Number}}},
            {QStringLiteral("monthly_variation"), {{"mes", Kind::Whole}, {"total", Kind::Number}}},
            {QStringLiteral("by_product"),
             {{"descricao", Kind::TextOrNull}, {"vendas", Kind::Number}, {"quantidade", Kind::Number}}},
        };
        // Profit only for those who may see it.
        const bool profit = endpoint == QLatin1String("by_seller") || endpoint == QLatin1String("by_store") ||
                            endpoint == QLatin1String("by_product");
        // An empty array passes this loop untouched; whether it may be empty is settled after it.
        for (const QJsonValue& r : records) {
            QVERIFY(r.isObject());
            QCOMPARE(typeProblem(r.toObject(), fields.value(endpoint)), QString());
            if (profit) {
                QCOMPARE(r.toObject().contains(u"lucro"_s), a.dlc);
                if (a.dlc)
                    QCOMPARE(typeProblem(r.toObject(), {{"lucro", Kind::Number}}), QString());
            }
            // Applies to the two endpoints with monthly records, average_ticket and
            // monthly_variation, and requires calendar months counted from 1.
            if (r.toObject().contains(QStringLiteral("mes"))) {
                const auto mes = r.toObject().value(QStringLiteral("mes")).toInteger();
                QVERIFY(mes >= 1 && mes <= 12);
            }
        }
        // Last year lies outside the days a user held to the last days may see, but in early January.
        const bool expectEmpty = endpoint == QLatin1String("average_ticket") && matr == QLatin1String("57") &&
                                 !mLedger->allowedDaysReachLastYear(a.loja, a.dias);
        // Works both ways: apart from the one expected case, an empty answer is a failure too. For
        // user 57 the ledger decides whether the 7 allowed days still reach into last year.
        QCOMPARE(records.isEmpty(), expectEmpty);
        // A user without dov must see only themselves, so user 57 gets exactly one record, with
        // loja 2.
        if (endpoint == QLatin1String("by_seller") && !a.dov && !expectEmpty) {
            QCOMPARE(records.size(), 1);
            QCOMPARE(records.first().toObject().value(QStringLiteral("loja")).toInt(), a.loja);
        }
        if (endpoint == QLatin1String("by_store") && storeFilter != 0) {
            QCOMPARE(records.size(), 1);
            QCOMPARE(records.first().toObject().value(QStringLiteral("loja")).toInt(), storeFilter);
        }
        // Last year is whole in the demo data: every month sold something.
        if (endpoint == QLatin1String("average_ticket") && !expectEmpty)
            QCOMPARE(records.size(), 12);
    }

    void products_everyVariantIsRankedByItsMeasure_data() {
        QTest::addColumn<QString>("medida");
        QTest::addColumn<QString>("agrupamento");
        for (const char* medida : {"VENDAS", "QUANTIDADE", "LUCRO"})
            for (const char* agrupamento : {"PRODUTO", "ESTRUTURA", "GRUPO", "FORNECEDOR", "MARCA"})
                QTest::addRow("%s %s", medida, agrupamento)
                    << QString::fromLatin1(medida) << QString::fromLatin1(agrupamento);
    }

    void products_everyVariantIsRankedByItsMeasure() {
        QFETCH(QString, medida);
        QFETCH(QString, agrupamento);
        // Turns the measure in the path into the JSON key that holds it, so the order is checked
        // on the very figure the ranking was asked for.
        const QString key = medida == QLatin1String("VENDAS")  ? QStringLiteral("vendas")
                            : medida == QLatin1String("LUCRO") ? QStringLiteral("lucro")
                                                               : QStringLiteral("quantidade");
        // Needs the administrator's token, because records carry lucro only for users with that
        // right, and store 0 so that all stores count.
        const Answer a = mHttp.get(
            sales(QStringLiteral("by_product/%1/%2/false/%3/0").arg(medida, agrupamento, lastThirtyDays())),
            dataHeaders(mAdmin));
        QCOMPARE(a.status, 200);
        const QJsonArray records = a.json().array();
        QVERIFY(!records.isEmpty());
        // 50 is the ranking length when the server is started without --products-limit.
        QVERIFY(records.size() <= 50);
        QSet<QString> names;
        // Each record is compared with the one before it, so the first has nothing to meet. Equal
        // values may follow one another in either order.
        for (qsizetype i = 0; i < records.size(); ++i) {
            const QJsonObject r = records[i].toObject();
            if (i > 0)
                QVERIFY2(records[i - 1].toObject().value(key).toDouble() >= r.value(key).toDouble(),
                         qPrintable(key));
            // Single products are left out because their descricao may be null.
            if (agrupamento != QLatin1String("PRODUTO")) {
                QVERIFY(r.value(QStringLiteral("descricao")).isString());
                names << r.value(QStringLiteral("descricao")).toString();
            }
        }
        // Groupings other than the product are made of distinct names.
        if (agrupamento != QLatin1String("PRODUTO"))
            QCOMPARE(names.size(), records.size());
    }

    // Runs the same data through two servers, one with the default limit and one with a limit far
    // above the number of products, and checks the long ranking against SQL counts.
    void productsLimit_optionSetsTheRankingLength() {
        // Three years back to tomorrow takes in the whole two years of demo orders, so the ranking
        // covers the same items as the SQL below, which has no date condition.
        const QString period = QStringLiteral("%1/%2").arg(wireUtc(testday::now().dateTime().addYears(-3)),
                                                           wireUtc(testday::now().dateTime().addDays(1)));
        const auto sold = mLedger->rows("SELECT COUNT(DISTINCT i.produto), "
                                        "COUNT(DISTINCT CASE WHEN pr.descricao IS NULL THEN pr.id END), "
                                        "COUNT(DISTINCT CASE WHEN pr.custo > pr.preco THEN pr.id END) "
                                        "FROM itens i JOIN produtos pr ON pr.id = i.produto");
        // The row holds the products sold, then those of them without a description, then those
        // costing more than their price. CASE without ELSE gives NULL for the others, which COUNT
        // ignores.
        const qlonglong distinct = sold[0][0].toLongLong();
        // With 50 products or fewer, the default limit would cut nothing and the test would prove
        // nothing.
        QVERIFY(distinct > 50);

        const Answer standard = mHttp.get(
            sales(QStringLiteral("by_product/VENDAS/PRODUTO/false/") + period + QStringLiteral("/0")),
            dataHeaders(mAdmin));
        QCOMPARE(standard.json().array().size(), 50);

        // A second server on the first one's data folder, so that only the option differs. It has
        // its own address and the test signs in to it separately.
        std::unique_ptr<ReferenceServer> all;
        QVERIFY_THROWS_NO_EXCEPTION(
            all = std::make_unique<ReferenceServer>(
                QStringList{QStringLiteral("--products-limit"), QStringLiteral("100000")},
                mServer->dataFolder()));
        const QString token =
            signIn(mHttp, all->baseUrl(), "demo", QStringLiteral("1"), QStringLiteral("demo123"));
        const Answer full =
            mHttp.get(all->baseUrl() + QStringLiteral("/api/v1/sales/by_product/LUCRO/PRODUTO/true/") +
                          period + QStringLiteral("/0"),
                      dataHeaders(token));
        const QJsonArray records = full.json().array();
        // Equal counts mean that nothing was cut off and that no product is split over several
        // records.
        QCOMPARE(records.size(), distinct);
        // The whole ranking shows the demo's products without a description and those sold at a loss.
        qlonglong nameless = 0, losing = 0;
        for (const QJsonValue& r : records) {
            // Only an explicit null counts; a record lacking the key altogether would not be
            // counted and the totals would differ.
            nameless += r.toObject().value(QStringLiteral("descricao")).isNull() ? 1 : 0;
            // Matches the SQL count only while products costing more than their price, and no
            // others, end with a negative total profit.
            losing += r.toObject().value(QStringLiteral("lucro")).toDouble() < 0 ? 1 : 0;
        }
        // Without this, a demo database with no such products would let the comparison pass as 0
        // equal to 0.
        QVERIFY(sold[0][1].toLongLong() > 0);
        QCOMPARE(nameless, sold[0][1].toLongLong());
        QVERIFY(sold[0][2].toLongLong() > 0);
        QCOMPARE(losing, sold[0][2].toLongLong());
        // cleanupTestCase stops only mServer, so this server is stopped and its exit checked here.
        QVERIFY2(all->stop(), qPrintable(all->errorOutput()));
    }

    void badArguments_areRefused_data() {
        QTest::addColumn<QString>("rest");
        QTest::addColumn<int>("status");
        // A well-formed date-time for the arguments that are not under test, so each row has one
        // thing wrong. arg() replaces all occurrences of %1, which fills both ends of the period
        // at once. A bad value in a known path expects 400; a wrong number of segments or an
        // unknown endpoint expects 404.
        const QString ok = QStringLiteral("2024-10-01 03:00:00.000Z");
        QTest::newRow("month 13") << QStringLiteral("values/2024-13-01 00:00:00.000Z/%1/0").arg(ok) << 400;
        // 2024 is a leap year, so 29 February would be valid and the 30th is not.
        QTest::newRow("30 February") << QStringLiteral("values/2024-02-30 00:00:00.000Z/%1/0").arg(ok) << 400;
        QTest::newRow("hour 24") << QStringLiteral("values/%1/2024-10-01 24:00:00.000Z/0").arg(ok) << 400;
        QTest::newRow("word for a date") << QStringLiteral("by_store/ontem/%1/0").arg(ok) << 400;
        // The date-time is correct up to its last character, so a parser that stops early would
        // accept it.
        QTest::newRow("trailing text") << QStringLiteral("values/%1/%1x/0").arg(ok) << 400;
        QTest::newRow("store not a number") << QStringLiteral("values/%1/%1/abc").arg(ok) << 400;
        QTest::newRow("negative store") << QStringLiteral("by_payment_method/%1/%1/-1").arg(ok) << 400;
        QTest::newRow("seller not a number") << QStringLiteral("by_seller/%1/%1/0/x").arg(ok) << 400;
        QTest::newRow("year not a number") << QStringLiteral("average_ticket/20x4/0") << 400;
        QTest::newRow("unknown measure")
            << QStringLiteral("by_product/PRECO/PRODUTO/false/%1/%1/0").arg(ok) << 400;
        // The names of measures are case-sensitive.
        QTest::newRow("lower-case measure")
            << QStringLiteral("by_product/vendas/PRODUTO/false/%1/%1/0").arg(ok) << 400;
        QTest::newRow("unknown grouping")
            << QStringLiteral("by_product/VENDAS/CIDADE/false/%1/%1/0").arg(ok) << 400;
        QTest::newRow("optimized not a truth value")
            << QStringLiteral("by_product/VENDAS/MARCA/sim/%1/%1/0").arg(ok) << 400;
        QTest::newRow("SQL in the store") << QStringLiteral("values/%1/%1/0 OR 1=1").arg(ok) << 400;
        QTest::newRow("missing store") << QStringLiteral("values/%1/%1").arg(ok) << 404;
        QTest::newRow("extra segment") << QStringLiteral("by_store/%1/%1/0/1").arg(ok) << 404;
        QTest::newRow("unknown endpoint") << QStringLiteral("by_city/%1/%1/0").arg(ok) << 404;
    }

    void badArguments_areRefused() {
        QFETCH(QString, rest);
        const Answer a = mHttp.get(sales(rest), dataHeaders(mAdmin));
        // Compares with the status column of the current row, so it needs no QFETCH.
        QTEST(a.status, "status");
        QVERIFY(a.contentType.startsWith("text/plain"));
        QVERIFY(!a.body.isEmpty());
    }

    void dateTimes_zIsUtcAndNoSuffixIsLocal() {
        // The same instants written both ways, microseconds included, give the same figures.
        const QDateTime now = testday::now().dateTime();
        // Seconds and milliseconds are not zero, so a server that dropped them on one of the two
        // forms could give different figures.
        const QDateTime begin(now.date().addDays(-20), QTime(9, 30, 15, 250));
        // zzz gives only milliseconds, so three more digits are appended: .250 becomes .250123Z.
        // The local form below gets the same digits and names the same instant.
        const QString endUtc =
            now.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + QStringLiteral("123Z");
        const QString endLocal =
            now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + QStringLiteral("123");
        const Answer utc = mHttp.get(sales(QStringLiteral("values/%1/%2/0").arg(wireUtc(begin), endUtc)),
                                     dataHeaders(mAdmin));
        const Answer local = mHttp.get(
            sales(QStringLiteral("values/%1/%2/0").arg(wireLocal(begin), endLocal)), dataHeaders(mAdmin));
        QCOMPARE(utc.status, 200);
        QCOMPARE(local.status, 200);
        QCOMPARE(local.json(), utc.json());
        // Read as UTC, the local texts would name other instants (three hours earlier here) and other sums.
        const Answer shifted = mHttp.get(
            sales(QStringLiteral("values/%1Z/%2/0").arg(wireLocal(begin), endUtc)), dataHeaders(mAdmin));
        // Only the start moves, since the end is still endUtc: 09:30:15 local is 12:30:15Z at
        // three hours behind UTC, but is sent as 09:30:15Z. The sums differ only if orders fall
        // within those added hours, and the check needs a local zone other than UTC.
        QVERIFY(shifted.json() != utc.json());
    }

    void stores_listEveryStoreOfTheCompany() {
        const Answer a =
            mHttp.get(mServer->baseUrl() + QStringLiteral("/api/v1/stores"), dataHeaders(mAdmin));
        QCOMPARE(a.status, 200);
        // Sorted by loja because the loop below pairs rows by position, so the endpoint must
        // answer in that order as well.
        const auto expected = mLedger->rows("SELECT loja, lojad FROM lojas ORDER BY loja");
        const QJsonArray stores = a.json().array();
        // Must come before the loop: QCOMPARE leaves the test on a mismatch, so expected[i] cannot
        // run past its end.
        QCOMPARE(stores.size(), expected.size());
        for (qsizetype i = 0; i < stores.size(); ++i) {
            QCOMPARE(stores[i].toObject().value(QStringLiteral("loja")).toInteger(),
                     expected[i][0].toLongLong());
            QCOMPARE(stores[i].toObject().value(QStringLiteral("lojad")).toString(),
                     expected[i][1].toString());
        }
        // Names are UTF-8 on the wire.
        QVERIFY(a.body.contains("S\xc3\xa3o Crist\xc3\xb3v\xc3\xa3o"));

        // A second company with its own token and its own database file. Its list must match that
        // file and differ from the first company's, which shows that the answer follows the
        // company signed in to.
        const QString filial =
            signIn(mHttp, mServer->baseUrl(), "filial", QStringLiteral("1"), QStringLiteral("filial123"));
        const Answer other =
            mHttp.get(mServer->baseUrl() + QStringLiteral("/api/v1/stores"), dataHeaders(filial, "filial"));
        QCOMPARE(other.status, 200);
        const Ledger filialLedger(mServer->dataFolder() + QStringLiteral("/filial.db"));
        QCOMPARE(other.json().array().size(), filialLedger.scalar("SELECT COUNT(*) FROM lojas").toLongLong());
        QVERIFY(other.json() != a.json());
    }

    // Pins down the facts about the demo data that other tests build on, so a change in the data
    // fails here with a clear cause.
    void demoData_isTheDescribedCompany() {
        QCOMPARE(mLedger->scalar("SELECT COUNT(*) FROM lojas").toLongLong(), 6LL);
        const qlonglong sellers = mLedger->scalar("SELECT COUNT(*) FROM vendedores").toLongLong();
        QVERIFY(sellers >= 20 && sellers <= 30);
        // These two stores must agree with loja for users 10 and 57 in account().
        QCOMPARE(mLedger->scalar("SELECT loja FROM vendedores WHERE matr = 10").toLongLong(), 1LL);
        QCOMPARE(mLedger->scalar("SELECT loja FROM vendedores WHERE matr = 57").toLongLong(), 2LL);
        QCOMPARE(mLedger->scalar("SELECT COUNT(*) FROM produtos").toLongLong(), 2000LL);
        // The inner query sorts by id before the names are joined, so the expected text also fixes
        // their order.
        QCOMPARE(
            mLedger
                ->scalar(
                    "SELECT group_concat(nome, '|') FROM (SELECT nome FROM formas_pagamento ORDER BY id)")
                .toString(),
            QStringLiteral("Dinheiro|Cartão de Crédito|Cartão de Débito|Pix|Vale Refeição|Crediário"));
        // Two full years that end today, in local days.
        const auto span = mLedger->rows("SELECT date(MIN(datahora) / 1000, 'unixepoch', 'localtime'), "
                                        "date(MAX(datahora) / 1000, 'unixepoch', 'localtime') FROM pedidos");
        // datahora is in milliseconds, hence the division by 1000 before SQLite reads it as Unix
        // seconds. The local day matters: at three hours behind UTC, an order at 22:00 already
        // belongs to the next day in UTC.
        const QDate today = testday::now().date();
        QCOMPARE(QDate::fromString(span[0][1].toString(), Qt::ISODate), today);
        // The oldest order must fall exactly on this day. From 29 February, addYears gives 28
        // February when the target year has no 29th.
        QCOMPARE(QDate::fromString(span[0][0].toString(), Qt::ISODate), today.addYears(-2));
        // Every order's totals are the sums of its items.
        QCOMPARE(mLedger
                     ->scalar("SELECT COUNT(*) FROM pedidos p WHERE total <> (SELECT SUM(valor) FROM itens "
                              "WHERE pedido = p.id) "
                              "OR custo <> (SELECT SUM(custo) FROM itens WHERE pedido = p.id)")
                     .toLongLong(),
                 0LL);
    }

    // A server that does not stop properly fails the run, and its error output is shown as the
    // reason.
    void cleanupTestCase() { QVERIFY2(mServer->stop(), qPrintable(mServer->errorOutput())); }
};

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(SalesContractTest)
#include "tst_server_sales_contract.moc"
