// What each demo account may ask of the data interface and what comes back: the menu, the store,
// the sellers, the days limit and the cost figures, each checked by the server on every request.
#include "ledger.h"
#include "reference_server.h"
#include "test_day.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

using namespace test;
using namespace Qt::Literals::StringLiterals;

namespace {

const QMap<QString, QString> kPasswords = {
    {u"1"_s, u"demo123"_s}, {u"10"_s, u"gerente"_s}, {u"57"_s, u"vendedor"_s}, {u"99"_s, u"semacesso"_s}};

// Path arguments by name, so that the table reads as the requests the dashboard makes:
// {recent} the last three days (inside every account's limit), {old} from 30 days back,
// {lastYear} the previous calendar year, {twelve} the last twelve months as local date-times.
QString expand(QString path) {
    const QDateTime now = testday::now().dateTime();
    const QDateTime twelveFrom(QDate(now.date().year() - 1, now.date().month(), 1).addMonths(1), QTime(0, 0));
    path.replace(u"{recent}"_s, wireUtc(now.addDays(-3)) + u'/' + wireUtc(now));
    path.replace(u"{old}"_s, wireUtc(now.addDays(-30)) + u'/' + wireUtc(now));
    path.replace(u"{lastYear}"_s, QString::number(now.date().year() - 1));
    path.replace(u"{twelve}"_s, wireLocal(twelveFrom) + u'/' + wireLocal(now));
    return path;
}

QList<QJsonObject> recordsOf(const QJsonDocument& doc) {
    QList<QJsonObject> out;
    if (doc.isObject())
        out.append(doc.object());
    for (const QJsonValue& v : doc.array())
        out.append(v.toObject());
    return out;
}

} // namespace

class RightsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ReferenceServer> mServer;
    Http mHttp;
    QMap<QString, QString> mTokens;

private slots:
    void initTestCase() {
        QVERIFY_THROWS_NO_EXCEPTION(mServer = std::make_unique<ReferenceServer>());
        for (auto it = kPasswords.begin(); it != kPasswords.end(); ++it) {
            mTokens[it.key()] = signIn(mHttp, mServer->baseUrl(), "demo", it.key(), it.value());
            QVERIFY2(!mTokens[it.key()].isEmpty(), qPrintable(it.key()));
        }
    }

    void eachAccountGetsWhatItsRightsAllow_data() {
        QTest::addColumn<QString>("matr");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        // On 200: fields every record holds, fields none holds, and the only value "loja" and "matr"
        // may take in the records (0: any).
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::addColumn<int>("onlyStore");
        QTest::addColumn<int>("onlySeller");
        const QStringList costs{u"cost"_s, u"lucre"_s, u"markup"_s, u"lucro"_s, u"custo"_s};
        const QStringList none;
        auto row = [](const char* name, const char* matr, const char* path, int status,
                      QStringList present = {}, QStringList absent = {}, int onlyStore = 0,
                      int onlySeller = 0) {
            QTest::newRow(name) << QString::fromLatin1(matr) << QString::fromLatin1(path) << status << present
                                << absent << onlyStore << onlySeller;
        };

        // No dashboard menu, level 1: nothing at all.
        for (const char* path : {"stores", "sales/values/{recent}/0", "sales/by_payment_method/{recent}/1",
                                 "sales/average_ticket/{lastYear}/1", "sales/by_seller/{recent}/1/99",
                                 "sales/by_store/{recent}/1", "sales/monthly_variation/{twelve}/1",
                                 "sales/by_product/VENDAS/PRODUTO/false/{recent}/1"})
            row(qPrintable(u"99 "_s + QString::fromLatin1(path)), "99", path, 403);

        // DUD only, store 2, 7 days: own store, own sales, recent days, no costs.
        row("57 stores: its own", "57", "stores", 200, {u"loja"_s, u"lojad"_s}, none, 2);
        row("57 values, store 0 is its own", "57", "sales/values/{recent}/0", 200, {u"sales_amount"_s},
            costs);
        row("57 values of its store", "57", "sales/values/{recent}/2", 200, {u"sales_amount"_s}, costs);
        row("57 values of another store", "57", "sales/values/{recent}/1", 403);
        row("57 values past its days", "57", "sales/values/{old}/2", 403);
        row("57 payments past its days", "57", "sales/by_payment_method/{old}/2", 403);
        row("57 sellers: itself", "57", "sales/by_seller/{recent}/2/57", 200, {u"invoicing"_s}, costs, 2, 57);
        row("57 sellers: all means itself", "57", "sales/by_seller/{recent}/2/0", 200, {u"invoicing"_s},
            costs, 2, 57);
        row("57 sellers: another", "57", "sales/by_seller/{recent}/2/10", 403);
        row("57 sellers of another store", "57", "sales/by_seller/{recent}/1/57", 403);
        row("57 sellers past its days", "57", "sales/by_seller/{old}/2/57", 403);
        row("57 stores ring: its own", "57", "sales/by_store/{recent}/0", 200, {u"invoicing"_s}, costs, 2);
        row("57 stores ring: another", "57", "sales/by_store/{recent}/1", 403);
        row("57 products by sales", "57", "sales/by_product/VENDAS/MARCA/false/{recent}/2", 200,
            {u"vendas"_s, u"quantidade"_s}, costs);
        row("57 products by profit", "57", "sales/by_product/LUCRO/PRODUTO/false/{recent}/2", 403);
        row("57 products by profit, optimized", "57", "sales/by_product/LUCRO/MARCA/true/{recent}/2", 403);
        // The yearly views count only the days allowed: last year is empty but in the first week of
        // January, the last twelve months hold at most the month or two those days touch.
        row("57 average ticket of last year", "57", "sales/average_ticket/{lastYear}/2", 200, {u"markup"_s});
        row("57 average ticket of another store", "57", "sales/average_ticket/{lastYear}/1", 403);
        row("57 monthly variation", "57", "sales/monthly_variation/{twelve}/2", 200, {u"mes"_s, u"total"_s});

        // DAL, DLC, DOV at level 1, no days limit.
        row("10 stores: all", "10", "stores", 200, {u"loja"_s, u"lojad"_s});
        row("10 values with costs", "10", "sales/values/{old}/3", 200, {u"cost"_s, u"lucre"_s, u"markup"_s});
        row("10 every seller", "10", "sales/by_seller/{old}/0/0", 200, {u"lucro"_s});
        row("10 another seller", "10", "sales/by_seller/{old}/0/57", 200, {u"lucro"_s}, none, 2, 57);
        row("10 every store", "10", "sales/by_store/{old}/0", 200, {u"lucro"_s});
        row("10 products by profit", "10", "sales/by_product/LUCRO/FORNECEDOR/false/{old}/0", 200,
            {u"lucro"_s, u"vendas"_s});

        // Level 3 grants every code.
        row("1 values with costs", "1", "sales/values/{old}/0", 200, {u"cost"_s, u"lucre"_s, u"markup"_s});
        row("1 products by profit", "1", "sales/by_product/LUCRO/PRODUTO/true/{old}/0", 200, {u"lucro"_s});
        row("1 average ticket", "1", "sales/average_ticket/{lastYear}/0", 200, {u"markup"_s});
    }

    void eachAccountGetsWhatItsRightsAllow() {
        QFETCH(QString, matr);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        QFETCH(int, onlyStore);
        QFETCH(int, onlySeller);

        const Answer a =
            mHttp.get(mServer->baseUrl() + u"/api/v1/"_s + expand(path), dataHeaders(mTokens[matr]));
        QCOMPARE(a.status, status);
        if (status != 200) {
            // A short pt-BR text, as every refusal.
            QVERIFY(a.contentType.startsWith("text/plain"));
            QVERIFY(a.body.startsWith("Sem permissão"));
            return;
        }
        const QList<QJsonObject> records = recordsOf(a.json());
        for (const QJsonObject& r : records) {
            const QByteArray text = QJsonDocument(r).toJson(QJsonDocument::Compact);
            for (const QString& key : present)
                QVERIFY2(r.contains(key), text.constData());
            for (const QString& key : absent)
                QVERIFY2(!r.contains(key), text.constData());
            if (onlyStore)
                QCOMPARE(r.value(u"loja"_s).toInt(), onlyStore);
            if (onlySeller)
                QCOMPARE(r.value(u"matr"_s).toInt(), onlySeller);
        }
        if (path.contains(u"average_ticket"_s) && matr == u"57"_s)
            QCOMPARE(records.isEmpty(),
                     !Ledger(mServer->dataFolder() + u"/demo.db"_s).allowedDaysReachLastYear(2, 7));
        else if (path.contains(u"monthly_variation"_s) && matr == u"57"_s)
            QVERIFY(!records.isEmpty() && records.size() <= 2);
        else
            QVERIFY2(!records.isEmpty(), a.body.constData());
    }
};

QTEST_GUILESS_MAIN(RightsTest)
#include "tst_server_rights.moc"
