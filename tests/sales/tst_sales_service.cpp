// The seven sales requests against the reference server (TZ=America/Sao_Paulo): their paths, what the
// rights change in them, and every way an answer can fail.
#include "common/clock.h"
#include "dashboard/dashboards_controller.h"
#include "sales/sales_service.h"
#include "signed_in.h"
#include "test_day.h"

#include <QRegularExpression>
#include <QTest>
#include <memory>

namespace {
enum Operation { values, payment, ticket, seller, store, monthly, products };

// Runs one operation; answers "" on success or the text the dashboard would show.
QString outcomeOf(Operation op, const DashboardsController& d, int* count = nullptr) {
    try {
        qsizetype n = 0;
        switch (op) {
        case values:
            n = test::await(SalesService::values(d.query())).size();
            break;
        case payment:
            n = test::await(SalesService::getSalesByPaymentMethod(d.query())).size();
            break;
        case ticket:
            n = test::await(SalesService::getAverageTicket(d.query())).size();
            break;
        case seller:
            n = test::await(SalesService::getSalesBySeller(d.query())).size();
            break;
        case store:
            n = test::await(SalesService::getSalesByStore(d.query())).size();
            break;
        case monthly:
            n = test::await(SalesService::getMonthlyVariation(d.query(), 0)).size();
            break;
        case products:
            n = test::await(
                    SalesService::getProductsData(d.query(), GraficoProdutos::vendasPorProduto, false))
                    .size();
            break;
        }
        if (count)
            *count = static_cast<int>(n);
        return {};
    } catch (const WexoError& error) {
        return error.displayText();
    }
}

const char* const kEndpoints[] = {"values",   "by_payment_method", "average_ticket",           "by_seller",
                                  "by_store", "monthly_variation", "by_product/VENDAS/PRODUTO"};
} // namespace

class TestSalesService : public QObject {
    Q_OBJECT
    std::unique_ptr<ReferenceServer> mServer;
    std::unique_ptr<SignedIn> mSession;
    std::unique_ptr<DashboardsController> mDashboards;

    DashboardsController& dashboards(const QString& matr, const QString& senha) {
        mSession->signIn(matr, senha);
        mDashboards = std::make_unique<DashboardsController>();
        // The store list settles the selected store before the requests read it.
        if (!QTest::qWaitFor([this] { return mDashboards->stores().has_value(); }, 10000))
            qFatal("the store list did not arrive");
        return *mDashboards;
    }
    QString base() const { return mServer->baseUrl() + u"/api/v1/sales/"_qs; }

private Q_SLOTS:
    void initTestCase() {
        mServer = std::make_unique<ReferenceServer>();
        mSession = std::make_unique<SignedIn>(*mServer);
    }
    void init() { mSession->reset(); }
    void cleanup() {
        QTest::qWait(50);
        mDashboards.reset();
        testday::useClock();
        mSession->finish();
    }
    void cleanupTestCase() {
        mSession.reset();
        mServer.reset();
    }

    void pathsCarryUtcTextsAndTheStore_data() {
        QTest::addColumn<int>("op");
        QTest::addColumn<QString>("path");
        const QString period = u"2024-10-01%2003:00:00.000Z/2024-10-17%2017:23:45.123456Z"_qs;
        QTest::newRow("values") << int(values) << u"values/"_qs + period + u"/12"_qs;
        QTest::newRow("payment") << int(payment) << u"by_payment_method/"_qs + period + u"/12"_qs;
        QTest::newRow("average ticket of last year") << int(ticket) << u"average_ticket/2023/12"_qs;
        QTest::newRow("seller, all with DOV") << int(seller) << u"by_seller/"_qs + period + u"/12/0"_qs;
        QTest::newRow("store filter, all with DOV") << int(store) << u"by_store/"_qs + period + u"/0"_qs;
        QTest::newRow("monthly, local texts")
            << int(monthly)
            << u"monthly_variation/2023-11-01%2000:00:00.000/2024-10-17%2014:23:45.123456/12"_qs;
        QTest::newRow("products") << int(products)
                                  << u"by_product/VENDAS/PRODUTO/false/"_qs + period + u"/12"_qs;
    }
    void pathsCarryUtcTextsAndTheStore() {
        QFETCH(int, op);
        QFETCH(QString, path);
        DashboardsController& d = dashboards(u"1"_qs, u"demo123"_qs);
        const MicroDateTime now = MicroDateTime::local(2024, 10, 17, 14, 23, 45, 123, 456);
        Clock::setFixed(now);
        d.setPeriod(MicroDateTime::local(2024, 10, 1), now);
        test::await(d.setStore(12));
        QCOMPARE(outcomeOf(Operation(op), d), QString());
        QCOMPARE(mServer->requestsTo(u"/api/v1/sales/"_qs + path), 1);
    }

    void anEndWithoutMicrosecondsHasThreeDigits() {
        DashboardsController& d = dashboards(u"1"_qs, u"demo123"_qs);
        d.setPeriod(MicroDateTime::local(2024, 10, 1), MicroDateTime::local(2024, 10, 17, 14, 23, 45, 123));
        QCOMPARE(outcomeOf(payment, d), QString());
        QCOMPARE(mServer->requestsTo(u"/api/v1/sales/by_payment_method/2024-10-01%2003:00:00.000Z/"
                                     "2024-10-17%2017:23:45.123Z/"_qs +
                                     QString::number(d.store())),
                 1);
    }

    void rightsDecideFiguresSellerAndStoreFilter_data() {
        QTest::addColumn<QString>("matr");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<int>("figures");
        QTest::addColumn<QString>("sellerArgument");
        QTest::addColumn<QString>("storeFilter");
        QTest::newRow("DLC and DOV") << u"10"_qs << u"gerente"_qs << 6 << u"0"_qs << u"0"_qs;
        QTest::newRow("DUD only: his number and his store")
            << u"57"_qs << u"vendedor"_qs << 3 << u"57"_qs << u"2"_qs;
    }
    void rightsDecideFiguresSellerAndStoreFilter() {
        QFETCH(QString, matr);
        QFETCH(QString, senha);
        QFETCH(int, figures);
        QFETCH(QString, sellerArgument);
        QFETCH(QString, storeFilter);
        DashboardsController& d = dashboards(matr, senha);
        int count = -1;
        QCOMPARE(outcomeOf(values, d, &count), QString());
        QCOMPARE(count, figures);
        const QString period = d.beginDate().toUtc().toWireText().replace(u' ', u"%20"_qs) + u'/' +
                               d.endDate().toUtc().toWireText().replace(u' ', u"%20"_qs);
        QCOMPARE(outcomeOf(seller, d), QString());
        QCOMPARE(mServer->requestsTo(u"/api/v1/sales/by_seller/"_qs + period + u'/' +
                                     QString::number(d.store()) + u'/' + sellerArgument),
                 1);
        QCOMPARE(outcomeOf(store, d), QString());
        QCOMPARE(mServer->requestsTo(u"/api/v1/sales/by_store/"_qs + period + u'/' + storeFilter), 1);
    }

    void aRefusedStatusNamesTheDataSet_data() {
        QTest::addColumn<int>("op");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<bool>("diagnostic");
        QTest::newRow("values 201") << int(values) << 201 << u"Erro ao obter dados dos valores!\nCreated"_qs
                                    << true;
        QTest::newRow("payment 201") << int(payment) << 201
                                     << u"Erro ao obter dados das Formas de Pagamento!\nCreated"_qs << true;
        QTest::newRow("ticket 201") << int(ticket) << 201
                                    << u"Erro ao obter dados do Ticket Médio!\nCreated"_qs << true;
        QTest::newRow("seller 500") << int(seller) << 500
                                    << u"Erro ao obter dados dos Vendedores!\nInternal Server Error"_qs
                                    << true;
        QTest::newRow("store 201") << int(store) << 201 << u"Erro ao obter dados das Lojas!\nCreated"_qs
                                   << true;
        QTest::newRow("monthly 404") << int(monthly) << 404
                                     << u"Erro ao obter dados da Variação Mensal!\nNot Found"_qs << true;
        QTest::newRow("products 204")
            << int(products) << 204 << u"Erro ao obter dados dos Produtos!\nNo Content"_qs << true;
        QTest::newRow("products 404") << int(products) << 404 << u"Something get wrong! "_qs << false;
    }
    void aRefusedStatusNamesTheDataSet() {
        QFETCH(int, op);
        QFETCH(int, status);
        QFETCH(QString, phrase);
        QFETCH(bool, diagnostic);
        DashboardsController& d = dashboards(u"1"_qs, u"demo123"_qs);
        mServer->addFault(
            {{u"path"_qs, u"/api/v1/sales/*"_qs}, {u"status"_qs, status}, {u"body"_qs, u"não"_qs}});
        if (diagnostic)
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(u"^"_qs + QRegularExpression::escape(phrase)));
        else
            QTest::failOnWarning(QRegularExpression(u".*"_qs));
        const QString shown = outcomeOf(Operation(op), d);
        const QString prefix = base() + QString::fromLatin1(kEndpoints[op]);
        if (diagnostic) {
            // "Erro ao obter dados …!\n" + reason + "\n" + the URL.
            QVERIFY2(shown.startsWith(u"Exception: "_qs + phrase + u'\n' + prefix), qPrintable(shown));
        } else {
            QVERIFY2(shown.startsWith(u"Exception: Something get wrong! "_qs + prefix), qPrintable(shown));
            QVERIFY2(shown.endsWith(u"\nNot Found"_qs), qPrintable(shown));
        }
        QVERIFY(shown.contains(u"%20"_qs) || op == ticket);
    }

    void badAnswersFailEachOperation_data() {
        QTest::addColumn<int>("op");
        QTest::addColumn<QJsonObject>("fault");
        QTest::addColumn<QString>("reason");
        const QJsonObject notJson{{u"not_json"_qs, true}};
        const QJsonObject wrongTypes{{u"wrong_types"_qs, true}};
        const QJsonObject badMonth{{u"bad_month"_qs, true}};
        const QJsonObject dropped{{u"drop"_qs, true}};
        for (int op = values; op <= products; ++op)
            QTest::newRow(qPrintable(u"not json, "_qs + QString::fromLatin1(kEndpoints[op])))
                << op << notJson << u"não é JSON"_qs;
        QTest::newRow("wrong types, values") << int(values) << wrongTypes << u"\"sales_amount\""_qs;
        QTest::newRow("wrong types, ticket") << int(ticket) << wrongTypes << u"\"mes\""_qs;
        QTest::newRow("wrong types, monthly") << int(monthly) << wrongTypes << u"\"mes\""_qs;
        QTest::newRow("wrong types, products") << int(products) << wrongTypes << u"não é um número"_qs;
        QTest::newRow("month 13, ticket") << int(ticket) << badMonth << u"Mês fora do intervalo"_qs;
        QTest::newRow("month 13, monthly") << int(monthly) << badMonth << u"Mês fora do intervalo"_qs;
        QTest::newRow("dropped, payment") << int(payment) << dropped << QString();
        QTest::newRow("dropped, products") << int(products) << dropped << QString();
    }
    void badAnswersFailEachOperation() {
        QFETCH(int, op);
        QFETCH(QJsonObject, fault);
        QFETCH(QString, reason);
        DashboardsController& d = dashboards(u"1"_qs, u"demo123"_qs);
        fault.insert(u"path"_qs, u"/api/v1/sales/*"_qs);
        mServer->addFault(fault);
        const QString shown = outcomeOf(Operation(op), d);
        QVERIFY2(shown.startsWith(u"Exception: "_qs) && shown.contains(reason), qPrintable(shown));
    }

    void latin1AnswersAreRead() {
        DashboardsController& d = dashboards(u"1"_qs, u"demo123"_qs);
        mServer->addFault({{u"path"_qs, u"/api/v1/sales/*"_qs}, {u"latin1"_qs, true}});
        const SalesRecords methods = test::await(SalesService::getSalesByPaymentMethod(d.query()));
        QStringList names;
        for (const QVariantMap& r : methods)
            names << r.value(u"payment_method"_qs).toString();
        QVERIFY2(names.contains(u"Cartão de Crédito"_qs), qPrintable(names.join(u", "_qs)));
    }

    void answersAreShaped() {
        DashboardsController& d = dashboards(u"1"_qs, u"demo123"_qs);
        const QList<double> tickets = test::await(SalesService::getAverageTicket(d.query()));
        QCOMPARE(tickets.size(), 12);
        QVERIFY(std::count_if(tickets.begin(), tickets.end(), [](double t) { return t > 0; }) == 12);
        const MonthlyTotals months = test::await(SalesService::getMonthlyVariation(d.query(), 0));
        QCOMPARE(months.size(), 12);
        QCOMPARE(months.last().first, Clock::now().date().month() - 1);
        const SalesRecords products =
            test::await(SalesService::getProductsData(d.query(), GraficoProdutos::lucroPorMarca, true));
        QVERIFY(!products.isEmpty());
        for (const QVariantMap& p : products) {
            QCOMPARE(p.size(), 5);
            QCOMPARE(p.value(u"custo"_qs).toDouble(),
                     p.value(u"vendas"_qs).toDouble() - p.value(u"lucro"_qs).toDouble());
        }
        QCOMPARE(mServer->requestsTo(u"/api/v1/sales/by_product/LUCRO/MARCA/true/"_qs +
                                     d.beginDate().toUtc().toWireText().replace(u' ', u"%20"_qs) + u'/' +
                                     d.endDate().toUtc().toWireText().replace(u' ', u"%20"_qs) + u'/' +
                                     QString::number(d.store())),
                 1);
    }
};

QTEST_GUILESS_MAIN(TestSalesService)
#include "tst_sales_service.moc"
