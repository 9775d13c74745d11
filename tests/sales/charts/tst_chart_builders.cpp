#include "common/number_text.h"
#include "common/tempo.h"
#include "sales/charts/chart_skeletons.h"
#include "sales/charts/sales_chart_data.h"

#include <QTest>

using namespace charts;

namespace {

const Theme& light() {
    return DashboardTemas::temaClaro();
}

// Texts of a label view, depth first, so a month table reads as its three cells.
QStringList textsOf(const LabelView& v) {
    if (v.kind == LabelView::Kind::text)
        return {v.text};
    QStringList out;
    for (const LabelView& c : v.children)
        out += textsOf(c);
    return out;
}

QString tooltipText(const TooltipItem& item) {
    QString s;
    for (const TextSpan& span : item.spans)
        s += span.text;
    return s;
}

QVariantMap payment(const QVariant& total) {
    QVariantMap r{{QStringLiteral("payment_method"), QStringLiteral("Pix")}};
    if (total.isValid())
        r.insert(QStringLiteral("total"), total);
    return r;
}

QVariantMap seller(const QString& name, qint64 orders, double invoicing, double lucro) {
    return {{QStringLiteral("seller"), name},
            {QStringLiteral("orders"), orders},
            {QStringLiteral("loja"), 2},
            {QStringLiteral("invoicing"), invoicing},
            {QStringLiteral("lucro"), lucro}};
}

QVariantMap product(const QVariant& name, double vendas, double lucro, qint64 quantidade = 1) {
    QVariantMap r{{QStringLiteral("vendas"), vendas},
                  {QStringLiteral("lucro"), lucro},
                  {QStringLiteral("custo"), vendas - lucro},
                  {QStringLiteral("quantidade"), quantidade}};
    if (name.isValid())
        r.insert(QStringLiteral("descricao"), name);
    return r;
}

MonthlyTotals months(const QList<int>& keys, const QList<double>& totals) {
    MonthlyTotals m;
    for (qsizetype i = 0; i < keys.size(); ++i)
        m.append({keys[i], totals.value(i)});
    return m;
}

QList<int> calendarKeys() {
    QList<int> k;
    for (int i = 0; i < 12; ++i)
        k.append(i);
    return k;
}

} // namespace

class TestChartBuilders : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // ---- shared rules ----
    void formatCurrencyValue_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("2.5 M") << 2'500'000.0 << "2.5 M";
        QTest::newRow("1.234567 M") << 1'234'567.0 << "1.234567 M";
        QTest::newRow("1 M") << 1'000'000.0 << "1.0 M";
        QTest::newRow("1 K") << 1'000.0 << "1.0 K";
        QTest::newRow("ceiling before dividing") << 1'500.2 << "1.501 K";
        QTest::newRow("999.5") << 999.5 << "R$ 999,50";
        QTest::newRow("999.99") << 999.99 << "R$ 999,99";
        QTest::newRow("negative") << -5'000.0 << "R$ -5.000,00";
    }
    void formatCurrencyValue() {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(SalesChartData::formatCurrencyValue(value), expected);
    }

    void axisCeiling_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("expected");
        QTest::newRow("0") << 0.0 << 0.0;
        QTest::newRow("9") << 9.0 << 10.0;
        QTest::newRow("999") << 999.0 << 1'000.0;
        QTest::newRow("1001") << 1'001.0 << 1'100.0;
        QTest::newRow("12345") << 12'345.0 << 13'000.0;
        QTest::newRow("999999") << 999'999.0 << 1'000'000.0;
        QTest::newRow("1234567") << 1'234'567.0 << 1'300'000.0;
        QTest::newRow("-23") << -23.0 << -20.0;
        QTest::newRow("71851.41") << 71'851.41 << 72'000.0;
    }
    void axisCeiling() {
        QFETCH(double, value);
        QFETCH(double, expected);
        QCOMPARE(SalesChartData::axisCeiling(value), expected);
    }

    // ---- payment methods ----
    void paymentColoursWrapAndTotalsAreWritten() {
        SalesRecords records;
        for (int i = 0; i < 9; ++i)
            records.append(payment(i == 3 ? QVariant() : QVariant(i == 0 ? QVariant(1) : QVariant(2.5))));
        const SalesRecords sent = records;
        const SalesChartData data(light(), Screen::desktop);
        const PieResult r = data.getTotalByPaymentMethod({1000, 300}, records);

        // The colours and the missing total come back in the legend; the records stay as sent.
        QCOMPARE(records, sent);
        QCOMPARE(r.legend[8].value(QStringLiteral("color")).value<QColor>(), QColor::fromRgba(0xFF55D8FE));
        QCOMPARE(r.legend[7].value(QStringLiteral("color")).value<QColor>(), QColor::fromRgba(0xFFBD75FF));
        QCOMPARE(r.legend[1].value(QStringLiteral("color")).value<QColor>(), QColor::fromRgba(0xFFFF7373));
        QCOMPARE(r.chart.sections[8].color, QColor::fromRgba(0xFF55D8FE));
        // The record without a total gets a whole 0 written in and draws a section of value 0.
        QCOMPARE(r.legend[3].value(QStringLiteral("total")).typeId(), QMetaType::Int);
        QCOMPARE(r.legend[3].value(QStringLiteral("total")).toInt(), 0);
        QCOMPARE(r.chart.sections[3].value, 0.0);
        QCOMPARE(r.total, 1.0 + 7 * 2.5);
        QCOMPARE(r.legend.size(), 9);
        QCOMPARE(r.chart.sections.size(), size_t(9));
        QCOMPARE(r.chart.sections[0].value, 1.0);
        QCOMPARE(r.chart.sections[1].value, 2.5);
        QCOMPARE(r.chart.sections[0].radius, 110.0);
        QCOMPARE(r.chart.centerRadius, 110.0);
        QCOMPARE(r.chart.sectionsSpace, 0.0);

        // A second redraw gives the same legend.
        QCOMPARE(data.getTotalByPaymentMethod({1000, 300}, records).legend, r.legend);
    }

    void paymentTotalsOneAndTwoAndAHalf() {
        SalesRecords records{payment(1), payment(2.5)};
        const PieResult r =
            SalesChartData(light(), Screen::desktop).getTotalByPaymentMethod({500, 300}, records);
        QCOMPARE(r.total, 3.5);
        QCOMPARE(r.chart.sections[0].value, 1.0);
        QCOMPARE(r.chart.sections[1].value, 2.5);
        QCOMPARE(r.chart.sections[0].radius, 55.0);
    }

    void paymentPlaceholder() {
        const PieResult r =
            SalesChartData(light(), Screen::desktop).getTotalByPaymentMethod({1000, 200}, std::nullopt);
        QCOMPARE(r.legend.size(), 4);
        const QStringList names{QStringLiteral("Dinheiro"), QStringLiteral("Cartão"), QStringLiteral("Pix"),
                                QStringLiteral("Vale Refeição")};
        double sum = 0;
        for (int i = 0; i < 4; ++i) {
            const QVariantMap& rec = r.legend[i];
            QCOMPARE(rec.value(QStringLiteral("payment_method")).toString(), names[i]);
            const qint64 total = rec.value(QStringLiteral("total")).toLongLong();
            QVERIFY(total >= 50'000 && total <= 249'999);
            sum += double(total);
            QCOMPARE(rec.value(QStringLiteral("color")).value<QColor>(),
                     QColor::fromRgba(palette::placeholder[i]));
            QVERIFY(r.chart.sections[i].value >= 25'000 && r.chart.sections[i].value <= 64'999);
            QCOMPARE(r.chart.sections[i].radius, 0.23 * 200);
        }
        QCOMPARE(r.total, sum);
        QCOMPARE(r.chart.centerRadius, 0.27 * 200);
    }

    // ---- average ticket ----
    void averageTicketLabelsAndTooltip() {
        QList<double> values(12, 500.0);
        values[0] = 1234.56;
        values[5] = 0;
        values[11] = 2000;
        const LineChart c = SalesChartData(light(), Screen::desktop).monthlyMarkup(values);
        QCOMPARE(*c.maxY, 2000.0);
        QCOMPARE(*c.minY, 0.0);
        QCOMPARE(c.spots.size(), size_t(12));
        QCOMPARE(c.axes.bottom.reservedSize, 28.0);
        QVERIFY(!c.axes.left.shown && !c.axes.right.shown && !c.axes.top.shown);

        const LabelView jan = c.axes.bottom.label(0);
        QCOMPARE(textsOf(jan), QStringList{QStringLiteral("R$ 1234\nJan")});
        QCOMPARE(jan.padding.top(), 2.0);
        QCOMPARE(textsOf(c.axes.bottom.label(5)), QStringList{QStringLiteral("R$ 0\nJun")});
        QCOMPARE(textsOf(c.axes.bottom.label(2)), QStringList{QStringLiteral("R$ 500\nMar")});
        QVERIFY(c.axes.bottom.label(0.5).isEmpty());
        QCOMPARE(jan.children[0].style.size, 10.0);
        QCOMPARE(jan.children[0].style.color, light().colorScheme.onSurface);

        const auto items = c.tooltipItems({0, 1});
        QCOMPARE(items.size(), size_t(2));
        QVERIFY(items[0] && !items[1]);
        QCOMPARE(tooltipText(*items[0]), QStringLiteral("R$ 1.234,56"));
        QCOMPARE(items[0]->spans[0].style.color, QColor(Qt::white));
        QCOMPARE(c.tooltip.background, QColor::fromRgba(0xFF06283D));
        QVERIFY(!c.tooltip.fitInsideHorizontally && !c.tooltip.fitInsideVertically);
        QCOMPARE(c.tooltip.maxContentWidth, 120.0);

        const LineChart phone = SalesChartData(light(), Screen::phone).monthlyMarkup(values);
        QCOMPARE(phone.axes.bottom.label(0).children[0].style.size, 8.0);
    }

    // Left to us: twelve zeros would give an empty range; the line lies on the bottom of 0 to 1.
    void averageTicketAllZero() {
        const LineChart c = SalesChartData(light(), Screen::desktop).monthlyMarkup(QList<double>(12, 0.0));
        QCOMPARE(*c.minY, 0.0);
        QCOMPARE(*c.maxY, 1.0);
        QCOMPARE(textsOf(c.axes.bottom.label(3)), QStringList{QStringLiteral("R$ 0\nAbr")});
        // A short answer is no reason to read past its end.
        const LineChart none = SalesChartData(light(), Screen::desktop).monthlyMarkup(QList<double>{});
        QCOMPARE(*none.maxY, 1.0);
        QVERIFY(none.axes.bottom.label(0).isEmpty());
    }

    void averageTicketPlaceholder() {
        const LineChart c = SalesChartData(light(), Screen::desktop).monthlyMarkup(std::nullopt);
        QCOMPARE(*c.maxY, 1500.0);
        QCOMPARE(c.axes.bottom.reservedSize, 22.0);
        for (const QPointF& p : c.spots) {
            QVERIFY(p.y() >= 1000 && p.y() < 1500);
            QCOMPARE(p.y(), std::round(p.y() * 100) / 100);
        }
        QCOMPARE(textsOf(c.axes.bottom.label(0)), QStringList{QStringLiteral("Janeiro")});
        QCOMPARE(textsOf(c.axes.bottom.label(11)), QStringList{QStringLiteral("Dezembro")});
        QVERIFY(!c.tooltipItems);
    }

    // ---- sellers and stores ----
    void sellerTexts_data() {
        QTest::addColumn<bool>("detailed");
        QTest::addColumn<bool>("costs");
        QTest::addColumn<QVariantMap>("record");
        QTest::addColumn<QString>("expected");
        const QVariantMap worked = seller(QStringLiteral("Ana"), 4, 1000, 250);
        QTest::newRow("detailed")
            << true << true << worked
            << "Vendas: R$ 1.000,00\nPedidos: 4\nTicket Médio: R$ 250,00\n"
               "Custo: R$ 750,00; CMV: 75,00%\nLucro: R$ 250,00; Margem 25,00%; Markup: 33,33%";
        QTest::newRow("short") << false << true << worked << "4 Vendas - R$ 1.000,00";
        // Without the costs right the detail stops before cost and profit.
        QTest::newRow("detailed, without the costs right")
            << true << false << worked << "Vendas: R$ 1.000,00\nPedidos: 4\nTicket Médio: R$ 250,00";
        QTest::newRow("short, without the costs right")
            << false << false << worked << "4 Vendas - R$ 1.000,00";
        // Left to us: a quotient with a zero divisor reads as 0.
        QTest::newRow("no orders, no sales")
            << true << true << seller(QStringLiteral("B"), 0, 0, 0)
            << "Vendas: R$ 0,00\nPedidos: 0\nTicket Médio: R$ 0,00\n"
               "Custo: R$ 0,00; CMV: 0,00%\nLucro: R$ 0,00; Margem 0,00%; Markup: 0,00%";
        QTest::newRow("no cost")
            << true << true << seller(QStringLiteral("C"), 2, 500, 500)
            << "Vendas: R$ 500,00\nPedidos: 2\nTicket Médio: R$ 250,00\n"
               "Custo: R$ 0,00; CMV: 0,00%\nLucro: R$ 500,00; Margem 100,00%; Markup: 0,00%";
    }
    void sellerTexts() {
        QFETCH(bool, detailed);
        QFETCH(bool, costs);
        QFETCH(QVariantMap, record);
        QFETCH(QString, expected);
        const SalesRecords records{record};
        const PieResult r = SalesChartData(light(), Screen::desktop)
                                .salesBySeller({1000, 400}, records, Screen::desktop, detailed, costs);
        QCOMPARE(r.legend[0].value(QStringLiteral("data_tooltip")).toString(), expected);
        QCOMPARE(r.legend[0].value(QStringLiteral("title")).toString(),
                 record.value(QStringLiteral("seller")).toString());
        QCOMPARE(r.legend[0].value(QStringLiteral("loja")).toInt(), 2);
    }

    void sellerPie() {
        SalesRecords records;
        for (int i = 0; i < 9; ++i)
            records.append(seller(QStringLiteral("S%1").arg(i), i + 1, 100.0 * (i + 1), 10));
        const SalesRecords input = records;
        const SalesChartData data(light(), Screen::desktop);
        const PieResult large = data.salesBySeller({1000, 400}, records, Screen::desktopMedium, true, true);
        QCOMPARE(records, input);
        QCOMPARE(large.chart.sections.size(), size_t(9));
        QCOMPARE(large.chart.sections[0].radius, 370.0);
        QCOMPARE(large.chart.centerRadius, 0.0);
        QCOMPARE(large.chart.sections[8].color, QColor::fromRgba(0xFF55D8FE));
        QCOMPARE(large.legend[8].value(QStringLiteral("color")).value<QColor>(),
                 QColor::fromRgba(0xFF55D8FE));
        QCOMPARE(large.chart.sections[4].value, 500.0);
        QCOMPARE(large.legend[4].value(QStringLiteral("total_value")).toDouble(), 500.0);
        QCOMPARE(large.legend[4].value(QStringLiteral("sells")).toLongLong(), 5);
        QCOMPARE(
            data.salesBySeller({1000, 400}, records, Screen::tablet, true, true).chart.sections[0].radius,
            170.0);
    }

    void storePie() {
        const SalesRecords records{{{QStringLiteral("loja"), 3},
                                    {QStringLiteral("lojad"), QStringLiteral("Centro")},
                                    {QStringLiteral("invoicing"), 1500.5}},
                                   {{QStringLiteral("loja"), 12},
                                    {QStringLiteral("lojad"), QStringLiteral("Norte")},
                                    {QStringLiteral("invoicing"), 500}}};
        const SalesChartData data(light(), Screen::desktop);
        const PieResult r = data.salesByStore({1000, 400}, records, Screen::desktop);
        QCOMPARE(r.legend[0].value(QStringLiteral("title")).toString(), QStringLiteral("3 - Centro"));
        QCOMPARE(r.legend[1].value(QStringLiteral("sells")).toDouble(), 500.0);
        QCOMPARE(r.total, 2000.5);
        QCOMPARE(r.chart.sections[0].radius, 170.0);
        QCOMPARE(r.chart.centerRadius, 200.0);
        const PieResult small = data.salesByStore({1000, 400}, records, Screen::phone);
        QCOMPARE(small.chart.sections[0].radius, 80.0);
        QCOMPARE(small.chart.centerRadius, 100.0);
    }

    void sellerAndStorePlaceholders() {
        const PieResult s = ChartSkeletons::salesBySeller({1000, 400}, Screen::desktop);
        QCOMPARE(s.legend.size(), 5);
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(s.legend[i].value(QStringLiteral("title")).toString(), QStringLiteral("Fulano"));
            const double v = s.legend[i].value(QStringLiteral("total_value")).toDouble();
            QVERIFY(v >= 0 && v < 600);
            QVERIFY(!s.legend[i].contains(QStringLiteral("loja")));
            QCOMPARE(s.chart.sections[i].radius, 370.0);
        }
        const PieResult st = ChartSkeletons::salesByStore({1000, 400}, Screen::phone);
        QCOMPARE(st.total, 5000.0);
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(st.legend[i].value(QStringLiteral("title")).toString(),
                     QStringLiteral("Loja %1").arg(i + 1));
            const double sells = st.legend[i].value(QStringLiteral("sells")).toDouble();
            QVERIFY(sells >= 500.45 && sells <= 200499.45);
            QCOMPARE(st.chart.sections[i].value, sells);
        }
        QCOMPARE(st.chart.centerRadius, 100.0);
    }

    // ---- monthly variation ----
    void variations_data() {
        QTest::addColumn<QList<double>>("totals");
        QTest::addColumn<QList<double>>("expected");
        QTest::newRow("fall") << QList<double>{200, 150} << QList<double>{0, -25};
        QTest::newRow("rise") << QList<double>{100, 250} << QList<double>{0, 150};
        QTest::newRow("after a month at 0") << QList<double>{0, 80, 0, 10} << QList<double>{0, 0, -100, 0};
    }
    void variations() {
        QFETCH(QList<double>, totals);
        QFETCH(QList<double>, expected);
        QCOMPARE(SalesChartData::variations(totals), expected);
    }

    void variationBounds_data() {
        QTest::addColumn<QList<double>>("totals");
        QTest::addColumn<double>("lineMin");
        QTest::addColumn<double>("lineMax");
        QTest::addColumn<double>("barMax");
        // 100 → 77 (−23 %) → 105.875 (+37.5 %)
        QList<double> t(12, 105.875);
        t[0] = 100;
        t[1] = 77;
        QTest::newRow("-23 and 37.5") << t << -30.0 << 40.0 << 110.0;
        QList<double> rising;
        for (int i = 0; i < 12; ++i)
            rising.append(1000 + i * 1000.0 + (i == 11 ? 345 : 0));
        QTest::newRow("never negative") << rising << -10.0 << 100.0 << 13'000.0;
    }
    void variationBounds() {
        QFETCH(QList<double>, totals);
        QFETCH(double, lineMin);
        QFETCH(double, lineMax);
        QFETCH(double, barMax);
        const BarLinePair p =
            SalesChartData(light(), Screen::desktop)
                .monthlyVariation({1300, 400}, months(calendarKeys(), totals), Screen::desktop);
        QCOMPARE(*p.line.minY, lineMin);
        QCOMPARE(*p.line.maxY, lineMax);
        QCOMPARE(*p.bars.maxY, barMax);
        QCOMPARE(*p.bars.axes.left.interval, barMax / 5);
    }

    void desktopColumnsAndReserves_data() {
        QTest::addColumn<Screen::Type>("screen");
        QTest::addColumn<double>("cw");
        QTest::addColumn<double>("e");
        QTest::newRow("desktopMedium") << Screen::desktopMedium << 100.0 << 112.35;
        QTest::newRow("desktop") << Screen::desktop << 96.75 << 126.975;
    }
    void desktopColumnsAndReserves() {
        QFETCH(Screen::Type, screen);
        QFETCH(double, cw);
        QFETCH(double, e);
        const BarLinePair p =
            SalesChartData(light(), Screen::desktop)
                .monthlyVariation({1300, 400}, months(calendarKeys(), QList<double>(12, 10)), screen);
        QCOMPARE(p.bars.groupsSpace, cw);
        QCOMPARE(p.bars.axes.bottom.label(0).children[0].width, cw);
        QVERIFY(qFuzzyCompare(p.line.axes.left.reservedSize, e));
        QVERIFY(qFuzzyCompare(p.line.axes.right.reservedSize, e));
        QCOMPARE(p.bars.axes.left.reservedSize, 50.0);
        QCOMPARE(p.bars.axes.bottom.reservedSize, 48.0);
        QCOMPARE(p.line.axes.bottom.reservedSize, 48.0);
        QVERIFY(!p.bars.axes.top.shown && !p.line.axes.top.shown);
        QCOMPARE(p.bars.alignment, BarChart::Alignment::start);
        QVERIFY(!p.bars.touchEnabled);
    }

    void monthTablesInLastTwelveMonths() {
        // May is the current month: June of last year first, May last.
        QList<int> keys;
        for (int i = 0; i < 12; ++i)
            keys.append((5 + i) % 12);
        QList<double> totals(12, 1000);
        totals[0] = 1250;
        totals[1] = 1000;
        const BarLinePair p = SalesChartData(light(), Screen::desktop)
                                  .monthlyVariation({1300, 400}, months(keys, totals), Screen::desktop);
        QCOMPARE(
            textsOf(p.bars.axes.bottom.label(0)),
            (QStringList{QStringLiteral("Junho"), QStringLiteral("R$ 1.250,00"), QStringLiteral("0.00 %")}));
        QCOMPARE(textsOf(p.bars.axes.bottom.label(1)),
                 (QStringList{QStringLiteral("Julho"), QStringLiteral("R$ 1.000,00"),
                              QStringLiteral("-20.00 %")}));
        QCOMPARE(textsOf(p.bars.axes.bottom.label(11))[0], QStringLiteral("Maio"));
        // Cells: bordered in the outline at 30 %, 16 high, value cell on one line.
        const LabelView cell = p.bars.axes.bottom.label(1).children[1];
        QCOMPARE(cell.height, 16.0);
        QCOMPARE(cell.borderWidth, 1.0);
        QCOMPARE(cell.borderColor.rgb(), light().colorScheme.outline.rgb());
        QVERIFY(qAbs(cell.borderColor.alphaF() - 0.3) < 0.01);
        QVERIFY(cell.children[0].singleLine);

        const auto items = p.line.tooltipItems({1});
        QCOMPARE(tooltipText(*items[0]), QStringLiteral("R$ 1.000,00\n-20.00 %"));

        QCOMPARE(textsOf(p.bars.axes.left.label(2600)), QStringList{QStringLiteral("2.6K")});
        QCOMPARE(textsOf(p.bars.axes.left.label(0)),
                 (QStringList{QStringLiteral("R$"), QStringLiteral("Valor"), QStringLiteral("Variação")}));
        QCOMPARE(textsOf(p.line.axes.right.label(-10)), QStringList{QStringLiteral("-10.0%")});
        QCOMPARE(textsOf(p.line.axes.right.label(12.5)), QStringList{QStringLiteral("12.5%")});
    }

    void thirteenthEntryOnlyExtendsTheLine() {
        MonthlyTotals m = months(calendarKeys(), QList<double>(12, 100));
        m.append({12, 200});
        const BarLinePair p =
            SalesChartData(light(), Screen::desktop).monthlyVariation({1300, 400}, m, Screen::desktop);
        QCOMPARE(p.bars.groups.size(), size_t(12));
        QCOMPARE(p.line.spots.size(), size_t(13));
        QCOMPARE(p.line.spots[12], QPointF(12, 100));
        QVERIFY(p.bars.axes.bottom.label(12).isEmpty());
    }

    // Left to us: all months at 0 — no interval of 0; the zero row keeps the table's captions.
    void variationAllZero() {
        const BarLinePair p =
            SalesChartData(light(), Screen::desktop)
                .monthlyVariation({1300, 400}, months(calendarKeys(), QList<double>(12, 0)), Screen::desktop);
        QVERIFY(*p.bars.axes.left.interval > 0);
        QVERIFY(*p.bars.maxY > *p.bars.minY);
        QVERIFY(p.bars.axes.left.label(*p.bars.maxY).isEmpty());
        QCOMPARE(textsOf(p.bars.axes.left.label(0)).last(), QStringLiteral("Variação"));
        QCOMPARE(*p.line.minY, -10.0);
        QCOMPARE(*p.line.maxY, 0.0);
        const StackedChartsView v = SalesChartData(light(), Screen::phone)
                                        .monthlyVariation2(months(calendarKeys(), QList<double>(12, 0)));
        QVERIFY(*v.bars.maxY > 0);
    }

    void phoneView_data() {
        QTest::addColumn<Screen::Type>("screen");
        QTest::addColumn<double>("dotRadius");
        QTest::addColumn<double>("dotStroke");
        QTest::newRow("phone") << Screen::phone << 5.0 << 5.0;
        QTest::newRow("tablet") << Screen::tablet << 3.0 << 2.0;
    }
    void phoneView() {
        QFETCH(Screen::Type, screen);
        QFETCH(double, dotRadius);
        QFETCH(double, dotStroke);
        const StackedChartsView v = SalesChartData(light(), screen)
                                        .monthlyVariation2(months(calendarKeys(), QList<double>(12, 12'345)));
        QCOMPARE(v.width, 1000.0);
        QCOMPARE(v.lineInset, 42.0);
        QCOMPARE(v.spaceAbove, 10.0);
        QCOMPARE(v.bars.alignment, BarChart::Alignment::spaceAround);
        QCOMPARE(*v.bars.maxY, 13'000.0);
        QCOMPARE(v.line.dots.radius, dotRadius);
        QCOMPARE(v.line.dots.strokeWidth, dotStroke);
        QCOMPARE(v.bars.axes.bottom.label(0).children[0].width, 1000.0 / 12);
        QVERIFY(!v.bars.axes.left.shown && !v.line.axes.left.shown && !v.line.axes.right.shown);
    }

    void variationPlaceholders() {
        const BarLinePair p = ChartSkeletons::monthlyVariation(light(), {1377, 400});
        QCOMPARE(p.bars.groups.size(), size_t(12));
        for (int x = 0; x < 12; ++x) {
            const double t = p.bars.groups[x].rods[0].toY;
            QVERIFY(t >= 120'000 && t < 240'000);
            QCOMPARE(t, std::round(t * 100) / 100);
            QCOMPARE(p.line.spots[x].y(), std::round(p.line.spots[x].y() * 100) / 100);
            const QStringList cells = textsOf(p.bars.axes.bottom.label(x));
            QCOMPARE(cells[0], Tempo::months().at(x));
            QCOMPARE(cells[1].toDouble(), t);
        }
        QCOMPARE(*p.bars.maxY, 300'000.0);
        QCOMPARE(*p.line.minY, -150.0);
        QCOMPARE(*p.line.maxY, 150.0);
        QCOMPARE(textsOf(p.bars.axes.left.label(100'000)), QStringList{QStringLiteral("R$ 100.000,00")});
        QCOMPARE(p.bars.axes.bottom.label(0).children[0].borderColor, light().colorScheme.outlineVariant);
        // A content width of 1,377: a = 1, b = 30.294, cw = 98.977…
        QVERIFY(qAbs(p.bars.groupsSpace - 98.977) < 0.001);
        QVERIFY(qAbs(p.line.axes.right.reservedSize - 123.78) < 0.01);
        QVERIFY(qAbs(p.line.axes.left.reservedSize - 177.76) < 0.01);

        const StackedChartsView v = ChartSkeletons::monthlyVariation2(light(), Screen::phone);
        for (int x = 0; x < 12; ++x) {
            QCOMPARE(v.bars.groups[x].rods[0].toY, 30'000.0 * (x + 1));
            QCOMPARE(textsOf(v.bars.axes.bottom.label(x))[1], QStringLiteral("R$ 100.000,00"));
        }
        QCOMPARE(*v.bars.maxY, 100'000.0);
        QCOMPARE(*v.line.minY, -40.0);
        QCOMPARE(*v.line.maxY, 100.0);
        QVERIFY(v.line.tooltipItems({0}).empty());
    }

    void placeholderVariationsRoundToCents() {
        const QList<double> q = ChartSkeletons::getVariations(100, {150, 120, 119.99});
        QCOMPARE(q, (QList<double>{50, -20, -0.01}));
    }

    // Left to us: 627 / (W - 750) stops growing at 10, and the reserves never go negative.
    void desktopPlaceholderReservesStayFinite_data() {
        QTest::addColumn<double>("width");
        QTest::newRow("1377") << 1377.0;
        QTest::newRow("812.7") << 812.7;
        QTest::newRow("751") << 751.0;
        QTest::newRow("750") << 750.0;
        QTest::newRow("600") << 600.0;
        QTest::newRow("100") << 100.0;
    }
    void desktopPlaceholderReservesStayFinite() {
        QFETCH(double, width);
        const auto r = ChartSkeletons::desktopLineReserves(width);
        QVERIFY(std::isfinite(r.left) && std::isfinite(r.right));
        QVERIFY(r.left >= 0 && r.right >= 0);
        QVERIFY(r.a <= 10.0 + 1e-9);
        if (width >= 812.7)
            QVERIFY(qFuzzyCompare(r.a, 627 / (width - 750)));
    }

    // ---- products ----
    void productsScaleAndSamples() {
        const ProductsView v =
            SalesChartData(light(), Screen::desktop).byProduct(std::nullopt, Screen::desktop, true);
        QCOMPARE(v.chart.groups.size(), size_t(15));
        QCOMPARE(*v.chart.maxY, 72'000.0);
        QStringList scale;
        for (const LabelView& l : v.scale)
            scale += l.text;
        QCOMPARE(scale, (QStringList{QStringLiteral("72K"), QStringLiteral("57.6K"), QStringLiteral("43.2K"),
                                     QStringLiteral("28.8K"), QStringLiteral("14.4K"), QStringLiteral("0")}));
        QCOMPARE(v.scale[0].rotation, -45.0);
        QCOMPARE(v.scaleBottomSpace, 112.0);
        QCOMPARE(textsOf(v.chart.axes.bottom.label(0)), QStringList{QStringLiteral("UTILIDADES")});
        QCOMPARE(v.chart.groups[0].rods[0].toY, 71851.4120053614);
        for (const BarGroup& g : v.chart.groups)
            QVERIFY(g.rods[0].toY <= v.chart.groups[0].rods[0].toY);
        QCOMPARE(v.chartWidth(), 15 * 51.0);
        QVERIFY(!v.chart.axes.left.shown);
        QCOMPARE(textsOf(v.chart.axes.left.label(0)), QStringList{QStringLiteral("R$ 0,00")});
    }

    void productsRods_data() {
        QTest::addColumn<bool>("fullAccess");
        QTest::addColumn<int>("rods");
        QTest::addColumn<double>("salesWidth");
        QTest::newRow("full access") << true << 3 << 12.0;
        QTest::newRow("sales only") << false << 1 << 36.0;
    }
    void productsRods() {
        QFETCH(bool, fullAccess);
        QFETCH(int, rods);
        QFETCH(double, salesWidth);
        const SalesRecords records{product(QStringLiteral("A"), 1000, 400),
                                   product(QStringLiteral("B"), -150, -30),
                                   product(QStringLiteral("C"), 500, -100)};
        const ProductsView v =
            SalesChartData(light(), Screen::desktop).byProduct(records, Screen::desktop, fullAccess);
        const QColor error = light().colorScheme.error;
        for (const BarGroup& g : v.chart.groups) {
            QCOMPARE(int(g.rods.size()), rods);
            QCOMPARE(g.rods[0].width, salesWidth);
            QCOMPARE(g.barsSpace, 2.0);
        }
        QCOMPARE(v.chart.groups[0].rods[0].color, QColor::fromRgba(0xFF06283D));
        QCOMPARE(v.chart.groups[1].rods[0].toY, 150.0);
        QCOMPARE(v.chart.groups[1].rods[0].color, error);
        if (fullAccess) {
            QCOMPARE(v.chart.groups[0].rods[1].color, QColor::fromRgba(0xFF47B5FF));
            QCOMPARE(v.chart.groups[0].rods[2].color, QColor::fromRgba(0xFF016EAF));
            // A loss: the profit rod turns to the error colour, and the cost stands above the sales.
            QCOMPARE(v.chart.groups[2].rods[2].color, error);
            QCOMPARE(v.chart.groups[2].rods[2].toY, 100.0);
            QCOMPARE(v.chart.groups[2].rods[1].toY, 600.0);
            QCOMPARE(v.chart.groups[2].rods[1].width, 12.0);
        }
    }

    void productsTooltip_data() {
        QTest::addColumn<bool>("fullAccess");
        QTest::addColumn<QVariantMap>("record");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("loss");
        QTest::newRow("four lines") << true << product(QStringLiteral("A"), 1000, 400, 12)
                                    << " Qtde: 12\n Vendas: R$ 1.000,00 .\n Custo: R$ 600,00 .\n"
                                       " Lucro: R$ 400,00 - 40.00% ."
                                    << false;
        QTest::newRow("sales only") << false << product(QStringLiteral("A"), 1000, 400, 12)
                                    << " Qtde: 12\n Vendas: R$ 1.000,00 ." << false;
        QTest::newRow("loss") << true << product(QStringLiteral("A"), 500, -100, 3)
                              << " Qtde: 3\n Vendas: R$ 500,00 .\n Custo: R$ 600,00 .\n"
                                 " Lucro: R$ -100,00 - -20.00% ."
                              << true;
        // Left to us: no sales gives a margin of 0 rather than a division by zero.
        QTest::newRow("no sales")
            << true << product(QStringLiteral("A"), 0, 0, 0)
            << " Qtde: 0\n Vendas: R$ 0,00 .\n Custo: R$ 0,00 .\n Lucro: R$ 0,00 - 0.00% ." << false;
    }
    void productsTooltip() {
        QFETCH(bool, fullAccess);
        QFETCH(QVariantMap, record);
        QFETCH(QString, expected);
        QFETCH(bool, loss);
        const SalesChartData data(light(), Screen::desktop);
        const ProductsView v = data.byProduct(SalesRecords{record}, Screen::desktopMedium, fullAccess);
        const auto item = v.chart.tooltipItem(0, 0);
        QVERIFY(item);
        QCOMPARE(tooltipText(*item), expected);
        QCOMPARE(v.chart.tooltipItem(0, fullAccess ? 2 : 0).has_value(), true);
        QCOMPARE(tooltipText(*v.chart.tooltipItem(0, fullAccess ? 2 : 0)), expected);
        const TextSpan& sales = item->spans[1];
        QCOMPARE(sales.style.color, QColor::fromRgba(loss ? 0xFFE57373 : 0xFFFFFFFF));
        QCOMPARE(sales.background, QColor::fromRgba(0xFF06283D));
        QVERIFY(sales.doubleUnderline);
        QCOMPARE(item->spans[0].style.color, light().textTheme.bodyMedium.color);
        QCOMPARE(item->alignment, Qt::AlignLeft);
        QCOMPARE(v.chart.tooltip.rotation, 0.0);
        QCOMPARE(v.chart.tooltip.background, light().colorScheme.surfaceContainer);
        QCOMPARE(v.chart.tooltip.direction, TooltipSettings::Direction::below);
        QVERIFY(v.chart.tooltip.fitInsideHorizontally && v.chart.tooltip.fitInsideVertically);
    }

    void productsNamesAndTurning_data() {
        QTest::addColumn<Screen::Type>("screen");
        QTest::addColumn<double>("tooltipRotation");
        QTest::addColumn<bool>("hover");
        QTest::newRow("desktopMedium stands upright") << Screen::desktopMedium << 0.0 << true;
        QTest::newRow("desktop is turned") << Screen::desktop << -90.0 << false;
        QTest::newRow("phone is turned") << Screen::phone << -90.0 << false;
    }
    void productsNamesAndTurning() {
        QFETCH(Screen::Type, screen);
        QFETCH(double, tooltipRotation);
        QFETCH(bool, hover);
        SalesRecords records;
        for (int i = 0; i < 10; ++i)
            records.append(
                product(i == 4 ? QVariant() : QVariant(QStringLiteral("P%1").arg(i)), 10.0 * i, 1));
        const ProductsView v = SalesChartData(light(), screen).byProduct(records, screen, true);
        QCOMPARE(v.chartWidth(), 510.0);
        QCOMPARE(v.endSpace, 35.0);
        QCOMPARE(v.chart.tooltip.rotation, tooltipRotation);
        const LabelView none = v.chart.axes.bottom.label(4);
        QCOMPARE(none.text, QStringLiteral("Nenhum(a)"));
        QCOMPARE(none.rotation, -90.0);
        // Two lines of the name, then it is elided.
        QVERIFY(!none.singleLine);
        QCOMPARE(none.maxLines, 2);
        QCOMPARE(none.hoverText, hover ? QStringLiteral("Nenhum(a)") : QString());
        QCOMPARE(v.chart.axes.bottom.reservedSize, 120.0);
    }

    // Left to us: without positive sales the range is set to hold the rods that are there.
    void productsWithoutPositiveSales_data() {
        QTest::addColumn<SalesRecords>("records");
        QTest::addColumn<double>("top");
        QTest::newRow("all zero") << SalesRecords{product(QStringLiteral("A"), 0, 0)} << 10.0;
        QTest::newRow("only losses") << SalesRecords{product(QStringLiteral("A"), -150, -30),
                                                     product(QStringLiteral("B"), -20, -5)}
                                     << 150.0;
    }
    void productsWithoutPositiveSales() {
        QFETCH(SalesRecords, records);
        QFETCH(double, top);
        const ProductsView v =
            SalesChartData(light(), Screen::desktop).byProduct(records, Screen::desktop, true);
        QCOMPARE(*v.chart.maxY, top);
        QVERIFY(*v.chart.axes.left.interval > 0);
        QCOMPARE(v.scale.front().text, compactText(top));
    }
};

// A Gui application: the month cells measure their figures in the program's fonts.
QTEST_MAIN(TestChartBuilders)
#include "tst_chart_builders.moc"
