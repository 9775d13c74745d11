// Decoding and reshaping of the sales answers, the date arguments of the paths and the chart
// enumerations: everything that needs no server.
#include "common/micro_date_time.h"
#include "common/wexo_error.h"
#include "dashboard/header_value.h"
#include "sales/grafico_produtos.h"
#include "sales/sales_charts_order.h"
#include "sales/sales_service.h"
#include "sales/sales_shaping.h"

#include <QFile>
#include <QTest>

namespace {
HttpResponse answerWith(const QByteArray& body,
                        const QByteArray& contentType = "application/json; charset=utf-8") {
    HttpResponse answer;
    answer.status = 200;
    answer.body = body;
    answer.contentType = contentType;
    return answer;
}

HttpResponse fixture(const char* name) {
    QFile file(QStringLiteral(FIXTURE_DIR "/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("fixture %s missing", name);
    return answerWith(file.readAll());
}

QString failureOf(const std::function<void()>& shaping) {
    try {
        shaping();
    } catch (const WexoError& error) {
        return error.message();
    }
    return {};
}
} // namespace

class TestSalesShaping : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void productsAreReshapedIntoFiveEntries() {
        const SalesRecords records = SalesShaping::products(fixture("products.json"));
        QCOMPARE(records.size(), 3);
        for (const QVariantMap& r : records)
            QCOMPARE(r.keys(), (QStringList{u"custo"_qs, u"descricao"_qs, u"lucro"_qs, u"quantidade"_qs,
                                            u"vendas"_qs}));
        QCOMPARE(records[0].value(u"custo"_qs).toDouble(), -2.5);
        QCOMPARE(records[0].value(u"vendas"_qs).typeId(), QMetaType::Double);
        QCOMPARE(records[0].value(u"quantidade"_qs), QVariant(qlonglong(3)));
        QCOMPARE(records[0].value(u"descricao"_qs).toString(), u"ARROZ TIPO 1 5KG"_qs);
        // Null stays null; the fraction is dropped toward zero also below zero.
        QVERIFY(records[1].value(u"descricao"_qs).isNull());
        QVERIFY(records[1].contains(u"descricao"_qs));
        QCOMPARE(records[1].value(u"quantidade"_qs), QVariant(qlonglong(-2)));
        QCOMPARE(records[1].value(u"custo"_qs).toDouble(), 80.25);
        QCOMPARE(records[2].value(u"descricao"_qs).toString(), u"FEIJÃO"_qs);
    }

    // A user who may not see costs gets no "lucro" from the server: the record has neither profit nor
    // cost, by both readers, rather than a cost equal to the sales.
    void productsWithoutProfitHaveNoCost() {
        const QByteArray body("[{\"descricao\":\"A\",\"vendas\":10,\"quantidade\":2}]");
        for (const QByteArray& type :
             {QByteArray("application/json; charset=utf-8"), QByteArray("application/json")}) {
            const SalesRecords records = SalesShaping::products(answerWith(body, type));
            QCOMPARE(records.size(), 1);
            QCOMPARE(records[0].keys(), (QStringList{u"descricao"_qs, u"quantidade"_qs, u"vendas"_qs}));
            QCOMPARE(records[0].value(u"vendas"_qs).toDouble(), 10.0);
        }
    }

    void unusualProductAnswersReadTheSame_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<double>("custo");
        QTest::addColumn<qlonglong>("quantidade");
        QTest::newRow("escapes") << QByteArray("[{\"descricao\":\"P\\u00e3o \\\"fino\\\"\",\"vendas\":1,"
                                               "\"lucro\":0.5,\"quantidade\":2}]")
                                 << u"Pão \"fino\""_qs << 0.5 << 2LL;
        QTest::newRow("nested field")
            << QByteArray("[{\"tags\":[1,{\"a\":null}],\"descricao\":\"X\",\"vendas\":2e1,"
                          "\"lucro\":-0.25,\"quantidade\":-0}]")
            << u"X"_qs << 20.25 << 0LL;
        QTest::newRow("spaces and a repeated key")
            << QByteArray(
                   " [ { \"vendas\" : 5 , \"vendas\" : 7.5 , \"lucro\" : 1E0 , \"quantidade\" : 9.99 , "
                   "\"ok\" : true , \"x\" : false } ] \r\n")
            << QString() << 6.5 << 9LL;
        QTest::newRow("escaped key") << QByteArray("[{\"descricao\":null,\"vend\\u0061s\":3,\"lucro\":1,"
                                                   "\"quantidade\":1}]")
                                     << QString() << 2.0 << 1LL;
    }
    void unusualProductAnswersReadTheSame() {
        QFETCH(QByteArray, body);
        QFETCH(QString, descricao);
        QFETCH(double, custo);
        QFETCH(qlonglong, quantidade);
        // Declared UTF-8 (the quick reader may take it) and Latin-1-safe ASCII without a charset
        // (the general path): both must give the same record.
        for (const QByteArray& type :
             {QByteArray("application/json; charset=utf-8"), QByteArray("application/json")}) {
            const SalesRecords records = SalesShaping::products(answerWith(body, type));
            QCOMPARE(records.size(), 1);
            QCOMPARE(records[0].value(u"descricao"_qs).toString(), descricao);
            QCOMPARE(records[0].value(u"descricao"_qs).isNull(), descricao.isNull());
            QCOMPARE(records[0].value(u"custo"_qs).toDouble(), custo);
            QCOMPARE(records[0].value(u"quantidade"_qs), QVariant(quantidade));
        }
    }

    void averageTicketHasTwelveMonthsAndTheLaterRecordWins() {
        const QList<double> months = SalesShaping::averageTicket(fixture("average_ticket.json"));
        QCOMPARE(months, (QList<double>{99, 0, 42.25, 0, 0, 0, 0, 0, 0, 0, 0, 7}));
        QCOMPARE(SalesShaping::averageTicket(answerWith("[]")), QList<double>(12, 0.0));
    }

    void monthlyVariationKeysFollowThePeriod_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QList<int>>("keys");
        QTest::newRow("a chosen year") << 1 << 12 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        QTest::newRow("last twelve in October")
            << 11 << 10 << QList<int>{10, 11, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        QTest::newRow("last twelve in January") << 2 << 1 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0};
        QTest::newRow("last twelve in December")
            << 1 << 12 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    }
    void monthlyVariationKeysFollowThePeriod() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QList<int>, keys);
        const MonthlyTotals empty = SalesShaping::monthlyVariation(answerWith("[]"), from, to);
        QList<int> emptyKeys;
        for (const auto& [month, total] : empty) {
            emptyKeys << month;
            QCOMPARE(total, 0.0);
        }
        QCOMPARE(emptyKeys, keys);

        // Records fill their months in place; the order stays the period's.
        const MonthlyTotals filled =
            SalesShaping::monthlyVariation(fixture("monthly_variation.json"), from, to);
        QList<int> filledKeys;
        for (const auto& [month, total] : filled) {
            filledKeys << month;
            const double expected = month == 0 ? 1000 : month == 9 ? 2500.5 : month == 11 ? 0.25 : 0.0;
            QCOMPARE(total, expected);
        }
        QCOMPARE(filledKeys, keys);
    }

    void headerFiguresFollowTheCostRight() {
        const QList<HeaderValue> six = SalesShaping::values(fixture("values.json"), true);
        QStringList titles, texts;
        for (const HeaderValue& v : six) {
            titles << v.title;
            texts << v.text();
        }
        QCOMPARE(titles, (QStringList{u"Vendas"_qs, u"Pedidos"_qs, u"Ticket Médio"_qs, u"Custo"_qs,
                                      u"Lucro"_qs, u"Markup"_qs}));
        QCOMPARE(texts, (QStringList{u"R$ 29.715.042,12"_qs, u"29.715"_qs, u"R$ 1.042,12"_qs,
                                     u"R$ 12.715.042,00"_qs, u"R$ 17.000.000,12"_qs, u"50,50 %"_qs}));
        // Whole numbers stay whole, fractional ones fractional, as they came.
        QCOMPARE(six[1].value.typeId(), QMetaType::LongLong);
        QCOMPARE(six[0].value.typeId(), QMetaType::Double);
        QCOMPARE(six[5].tooltip, u"Porcentagem adicionada ao custo para determinar o preço final"_qs);

        // Without the right the cost figures are not read, so their absence is no error.
        const QList<HeaderValue> three = SalesShaping::values(fixture("values_without_cost.json"), false);
        QCOMPARE(three.size(), 3);
        QVERIFY(
            !failureOf([] { SalesShaping::values(fixture("values_without_cost.json"), true); }).isEmpty());
    }

    void headerTextsAsTheTileWritesThem_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("isMoney");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("text");
        QTest::newRow("money") << QVariant(29715042.12) << true << QString() << u"R$ 29.715.042,12"_qs;
        QTest::newRow("count") << QVariant(qlonglong(29715)) << false << QString() << u"29.715"_qs;
        QTest::newRow("percent") << QVariant(50.5) << true << u"%"_qs << u"50,50 %"_qs;
        QTest::newRow("negative") << QVariant(-12.5) << true << QString() << u"R$ -12,50"_qs;
        QTest::newRow("small") << QVariant(qlonglong(999)) << false << QString() << u"999"_qs;
    }
    void headerTextsAsTheTileWritesThem() {
        QFETCH(QVariant, value);
        QFETCH(bool, isMoney);
        QFETCH(QString, suffix);
        QFETCH(QString, text);
        QCOMPARE((HeaderValue{u"t"_qs, value, {}, isMoney, suffix}.text()), text);
    }

    void badAnswersFailWithTheirReason_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<int>("shaping"); // 0 records, 1 products, 2 average ticket, 3 monthly, 4 values
        QTest::addColumn<QString>("reason");
        const QByteArray utf8 = "application/json; charset=utf-8";
        QTest::newRow("html") << QByteArray("<html>oops</html>") << utf8 << 0 << u"não é JSON"_qs;
        QTest::newRow("object for a list") << QByteArray("{}") << utf8 << 0 << u"não é uma lista"_qs;
        QTest::newRow("element not an object") << QByteArray("[1]") << utf8 << 0 << u"não é um objeto"_qs;
        QTest::newRow("list for the figures") << QByteArray("[]") << utf8 << 4 << u"não é um objeto"_qs;
        QTest::newRow("sales as text")
            << QByteArray("[{\"descricao\":\"x\",\"vendas\":\"10\",\"lucro\":1,\"quantidade\":1}]") << utf8
            << 1 << u"\"vendas\""_qs;
        QTest::newRow("quantity missing") << QByteArray("[{\"descricao\":\"x\",\"vendas\":10,\"lucro\":1}]")
                                          << utf8 << 1 << u"\"quantidade\""_qs;
        QTest::newRow("products, trailing text")
            << QByteArray("[{\"vendas\":1,\"lucro\":1,\"quantidade\":1}] x") << utf8 << 1 << u"não é JSON"_qs;
        QTest::newRow("products, leading zero")
            << QByteArray("[{\"vendas\":01,\"lucro\":1,\"quantidade\":1}]") << utf8 << 1 << u"não é JSON"_qs;
        QTest::newRow("products, an element not an object")
            << QByteArray("[[]]") << utf8 << 1 << u"não é um objeto"_qs;
        // A field that is not used is still read: bad JSON anywhere is bad JSON.
        QTest::newRow("products, bad list in an unused field")
            << QByteArray("[{\"x\":[1,,2],\"vendas\":1,\"lucro\":1,\"quantidade\":1}]") << utf8 << 1
            << u"não é JSON"_qs;
        QTest::newRow("products, bad word in an unused field")
            << QByteArray("[{\"x\":nul,\"vendas\":1,\"lucro\":1,\"quantidade\":1}]") << utf8 << 1
            << u"não é JSON"_qs;
        QTest::newRow("products, profit null")
            << QByteArray("[{\"vendas\":1,\"lucro\":null,\"quantidade\":1}]") << utf8 << 1 << u"\"lucro\""_qs;
        QTest::newRow("month as text")
            << QByteArray("[{\"mes\":\"3\",\"markup\":1}]") << utf8 << 2 << u"\"mes\""_qs;
        QTest::newRow("fractional month")
            << QByteArray("[{\"mes\":3.5,\"total\":1}]") << utf8 << 3 << u"\"mes\""_qs;
        QTest::newRow("month 13, ticket")
            << QByteArray("[{\"mes\":13,\"markup\":1}]") << utf8 << 2 << u"13"_qs;
        QTest::newRow("month 0, variation")
            << QByteArray("[{\"mes\":0,\"total\":1}]") << utf8 << 3 << u"0"_qs;
        QTest::newRow("total as text")
            << QByteArray("[{\"mes\":1,\"total\":\"1\"}]") << utf8 << 3 << u"\"total\""_qs;
        QTest::newRow("figure as text")
            << QByteArray("{\"sales_amount\":\"1\",\"orders\":1,\"average_ticket\":1}") << utf8 << 4
            << u"\"sales_amount\""_qs;
        QTest::newRow("broken utf-8") << QByteArray("[{\"descricao\":\"\xC3\"}]") << utf8 << 0 << u"UTF-8"_qs;
    }
    void badAnswersFailWithTheirReason() {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(int, shaping);
        QFETCH(QString, reason);
        const HttpResponse answer = answerWith(body, contentType);
        const QString failure = failureOf([&] {
            switch (shaping) {
            case 0:
                SalesShaping::records(answer);
                break;
            case 1:
                SalesShaping::products(answer);
                break;
            case 2:
                SalesShaping::averageTicket(answer);
                break;
            case 3:
                SalesShaping::monthlyVariation(answer, 1, 12);
                break;
            default:
                SalesShaping::values(answer, false);
            }
        });
        QVERIFY2(failure.contains(reason), qPrintable(failure));
    }

    void recordsKeepWhatTheServerSent() {
        // Latin-1 without a charset, as some servers answer.
        const SalesRecords records = SalesShaping::records(answerWith(
            "[{\"payment_method\":\"Cart\xE3o\",\"total\":12.5,\"n\":3,\"x\":null}]", "application/json"));
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0].value(u"payment_method"_qs).toString(), u"Cartão"_qs);
        QCOMPARE(records[0].value(u"total"_qs).toDouble(), 12.5);
        QCOMPARE(records[0].value(u"n"_qs).typeId(), QMetaType::LongLong);
        QVERIFY(records[0].value(u"x"_qs).isNull());
        QVERIFY(SalesShaping::records(answerWith("[]")).isEmpty());
        QVERIFY(SalesShaping::products(answerWith("[]")).isEmpty());
    }

    void averageTicketYear_data() {
        QTest::addColumn<int>("beginYear");
        QTest::addColumn<int>("currentYear");
        QTest::addColumn<int>("asked");
        QTest::newRow("this year asks for last year") << 2024 << 2024 << 2023;
        QTest::newRow("last year") << 2023 << 2024 << 2023;
        QTest::newRow("older keeps its own") << 2021 << 2024 << 2021;
    }
    void averageTicketYear() {
        QFETCH(int, beginYear);
        QFETCH(int, currentYear);
        QFETCH(int, asked);
        QCOMPARE(SalesService::averageTicketYear(MicroDateTime::local(beginYear, 3, 1),
                                                 MicroDateTime::local(currentYear, 6, 15, 10)),
                 asked);
    }

    void monthlyVariationRange_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<MicroDateTime>("now");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        const MicroDateTime october = MicroDateTime::local(2024, 10, 17, 14, 23, 45, 123, 456);
        QTest::newRow("last twelve in October")
            << 0 << october << u"2023-11-01 00:00:00.000"_qs << u"2024-10-17 14:23:45.123456"_qs;
        QTest::newRow("last twelve in January")
            << 0 << MicroDateTime::local(2025, 1, 5, 9) << u"2024-02-01 00:00:00.000"_qs
            << u"2025-01-05 09:00:00.000"_qs;
        QTest::newRow("last twelve in December")
            << 0 << MicroDateTime::local(2024, 12, 31, 23) << u"2024-01-01 00:00:00.000"_qs
            << u"2024-12-31 23:00:00.000"_qs;
        // The whole of 31 December belongs to the year.
        QTest::newRow("year 2023") << 2023 << october << u"2023-01-01 00:00:00.000"_qs
                                   << u"2023-12-31 23:59:59.999999"_qs;
    }
    void monthlyVariationRange() {
        QFETCH(int, year);
        QFETCH(MicroDateTime, now);
        QFETCH(QString, from);
        QFETCH(QString, to);
        const auto range = SalesService::monthlyVariationRange(year, now);
        QCOMPARE(range.first.toWireText(), from);
        QCOMPARE(range.second.toWireText(), to);
    }

    void productVariantsAndChartKeys() {
        QCOMPARE(GraficoProdutos::values().size(), 15);
        QCOMPARE(GraficoProdutos(GraficoProdutos::vendasPorProduto).parametros(),
                 u"by_product/VENDAS/PRODUTO"_qs);
        QCOMPARE(GraficoProdutos(GraficoProdutos::lucroPorMarca).parametros(), u"by_product/LUCRO/MARCA"_qs);
        QCOMPARE(GraficoProdutos(GraficoProdutos::quantidadePorGrupoSubGrupo).parametros(),
                 u"by_product/QUANTIDADE/GRUPO"_qs);
        QCOMPARE(GraficoProdutos(GraficoProdutos::lucroPorProduto).descricao(),
                 u"Exibe o Lucro total dos Produtos mais vendidos.\nCalculado pela diferença entre o valor "
                 u"vendido e o "
                 "preço de custo."_qs);
        QCOMPARE(GraficoProdutos(GraficoProdutos::vendasPorFornecedor).descricao(),
                 u"Exibe o total em vendas por fornecedor."_qs);
        QCOMPARE(GraficoProdutos::at(14)->titulo(), u"Lucro por Marca"_qs);
        QVERIFY(!GraficoProdutos::at(15));
        QVERIFY(!GraficoProdutos::at(-1));

        // Without the costs right nine variants are offered and nothing ranks by profit.
        QCOMPARE(GraficoProdutos::offered(true), GraficoProdutos::values());
        QCOMPARE(GraficoProdutos::offered(false), GraficoProdutos::values().first(9));
        QCOMPARE(GraficoProdutos::offered(false).last().titulo(), u"Quantidade por Fornecedor"_qs);
        for (const GraficoProdutos& g : GraficoProdutos::values()) {
            QCOMPARE(g.shownTo(true), g);
            const GraficoProdutos shown = g.shownTo(false);
            QVERIFY2(shown.medida() != u"LUCRO", qPrintable(g.name()));
            QCOMPARE(shown, g.offeredTo(false) ? g : GraficoProdutos::quantidadePorProduto);
        }

        QCOMPARE(SalesChartsOrder::byName(u"average_ticket"_qs).titulo(), u"Ticket Médio"_qs);
        QCOMPARE(SalesChartsOrder::byName(u"nada"_qs), SalesChartsOrder(SalesChartsOrder::sales_by_product));
        QCOMPARE(SalesChartsOrder(SalesChartsOrder::sales_by_store).toString(),
                 u"SalesChartsOrder.sales_by_store"_qs);
    }
};

QTEST_GUILESS_MAIN(TestSalesShaping)
#include "tst_sales_shaping.moc"
