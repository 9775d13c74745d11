#include "charts/items/chart_items.h"
#include "charts/items/shimmer_clock.h"
#include "charts/render/chart_painter.h"
#include "sales/charts/chart_skeletons.h"
#include "sales/charts/sales_chart_data.h"

#include <QFontMetricsF>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <memory>

using namespace charts;
using namespace Qt::Literals::StringLiterals;

namespace {

const Theme& light() {
    return DashboardTemas::temaClaro();
}

// A small window holding one chart item, rendered by the software scene graph.
struct Stage {
    QQuickWindow window;
    explicit Stage(QSize size) {
        window.setColor(Qt::white);
        window.resize(size);
        window.show();
    }
    template <class Item> Item* add(QRectF geometry) {
        auto* item = new Item(window.contentItem());
        item->setPosition(geometry.topLeft());
        item->setSize(geometry.size());
        item->setAnimationDuration(0);
        return item;
    }
    QImage grab() { return window.grabWindow(); }
};

bool near(QRgb a, QRgb b, int tolerance = 8) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

int runOf(const QImage& img, int x, QRgb colour) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        n += near(img.pixel(x, y), colour) ? 1 : 0;
    return n;
}

int countOf(const QImage& img, const QRect& r, QRgb colour) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += near(img.pixel(x, y), colour) ? 1 : 0;
    return n;
}

BarChart oneBar(double value, double maxY, QColor colour) {
    BarChart c;
    c.groups.push_back({0, {BarRod{0, value, 20, colour, 0}}, 2});
    c.minY = 0;
    c.maxY = maxY;
    return c;
}

} // namespace

class TestChartItems : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }

    // The payment ring of two records 1 and 3: the first slice takes the quarter below and right of
    // three o'clock (clockwise), the second the rest, and the hole stays empty.
    void pieSlicesWhereTheyBelong() {
        Stage stage({200, 200});
        auto* pie = stage.add<PieChartItem>({0, 0, 200, 200});
        SalesRecords records{{{QStringLiteral("total"), 1}}, {{QStringLiteral("total"), 3}}};
        pie->setChart(
            SalesChartData(light(), Screen::desktop).getTotalByPaymentMethod({400, 200}, records).chart);
        const QImage img = stage.grab();
        // Radius 44 ring around a hole of 44: 66 from the centre is mid-ring.
        const int d = qRound(66 / std::sqrt(2.0));
        QVERIFY(near(img.pixel(100 + d, 100 + d), palette::chart[0]));
        QVERIFY(near(img.pixel(100 - d, 100 - d), palette::chart[1]));
        QVERIFY(near(img.pixel(100 - d, 100 + d), palette::chart[1]));
        QVERIFY(near(img.pixel(100, 100), 0xFFFFFFFF));
        QVERIFY(near(img.pixel(100 + 100 - 2, 100), 0xFFFFFFFF)); // outside the outer radius of 88
    }

    void barHeight_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("pixels");
        QTest::newRow("half") << 50.0 << 80;
        QTest::newRow("quarter") << 25.0 << 40;
        QTest::newRow("above the range is cut at the top") << 150.0 << 160;
    }
    void barHeight() {
        QFETCH(double, value);
        QFETCH(int, pixels);
        Stage stage({100, 200});
        auto* bars = stage.add<BarChartItem>({0, 0, 100, 200});
        BarChart c = oneBar(value, 100, QColor::fromRgba(palette::sales));
        c.axes.bottom = {true, 40, 1.0, nullptr};
        bars->setChart(c); // plot 160 high above a reserve of 40
        const QImage img = stage.grab();
        QVERIFY2(std::abs(runOf(img, 50, palette::sales) - pixels) <= 1,
                 qPrintable(QString::number(runOf(img, 50, palette::sales))));
        QVERIFY(near(img.pixel(50, 161), 0xFFFFFFFF)); // the reserve stays clear
    }

    // On wide desktops the start-aligned bars do not fit at the asked spacing and spread evenly;
    // the line's reserves are made for that, so each spot stands on its month's bar.
    void monthSpotsStandOverTheirBars_data() {
        QTest::addColumn<bool>("placeholder");
        QTest::addColumn<double>("width");
        QTest::newRow("desktop 1300") << false << 1300.0;
        QTest::newRow("desktop 1600") << false << 1600.0;
        QTest::newRow("placeholder 1377") << true << 1377.0;
    }
    void monthSpotsStandOverTheirBars() {
        QFETCH(bool, placeholder);
        QFETCH(double, width);
        MonthlyTotals totals;
        for (int i = 0; i < 12; ++i)
            totals.append({i, 1000.0 * (i + 1)});
        const BarLinePair pair = placeholder ? ChartSkeletons::monthlyVariation(light(), {width, 400})
                                             : SalesChartData(light(), Screen::desktop)
                                                   .monthlyVariation({width, 400}, totals, Screen::desktop);
        const QRectF box(0, 0, width, 400);
        const PlotFrame bars = barFrame(pair.bars, box);
        const std::vector<double> centers = groupCenters(pair.bars, bars.plot.left(), bars.plot.width());
        const PlotFrame line = lineFrame(pair.line, box);
        QCOMPARE(bars.plot.bottom(), line.plot.bottom());
        for (int i = 0; i < 12; ++i)
            QVERIFY2(
                std::abs(line.px(i) - centers[size_t(i)]) < 35.0 / 2, // within the 35-wide rod
                qPrintable(QStringLiteral("%1: %2 vs %3").arg(i).arg(line.px(i)).arg(centers[size_t(i)])));
    }

    // On short and narrow charts with long values, every axis label stays inside its item and none is
    // drawn over another: labels at the ends move in, crowded ones thin out, table cells that share a
    // border all stay, and a product's name takes two lines.
    void axisLabelsStayInsideAndApart_data() {
        QTest::addColumn<QString>("chart");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<int>("fewest"); // labels that must be left after thinning
        // 12 month cells + their zero column; on the short card the value axis thins.
        QTest::newRow("monthly, a laptop's short card") << u"monthly"_s << QSizeF(900, 150) << 13;
        QTest::newRow("monthly, narrow") << u"monthly"_s << QSizeF(420, 220) << 13;
        // "R$ 100M" is wider than a month's room here: every second month shows.
        QTest::newRow("average ticket, a laptop's card") << u"ticket"_s << QSizeF(440, 90) << 6;
        QTest::newRow("average ticket, a phone") << u"ticket"_s << QSizeF(220, 200) << 3;
        QTest::newRow("products, long names") << u"products"_s << QSizeF(480, 400) << 6;
    }
    void axisLabelsStayInsideAndApart() {
        QFETCH(QString, chart);
        QFETCH(QSizeF, size);
        QFETCH(int, fewest);
        Stage stage(size.toSize());
        ChartItem* item = nullptr;
        const SalesChartData data(light(), Screen::desktop);
        if (chart == u"monthly"_s) {
            MonthlyTotals totals;
            for (int i = 0; i < 12; ++i)
                totals.append({i, i % 3 == 0 ? 99'999'999.99 : 1'000.0 * (i + 1)});
            auto* months = stage.add<StackedChartsItem>({QPointF(0, 0), size});
            months->setCharts(data.monthlyVariation({size.width(), size.height()}, totals, Screen::desktop));
            item = months;
        } else if (chart == u"ticket"_s) {
            QList<double> tickets;
            for (int i = 0; i < 12; ++i)
                tickets.append(i % 2 ? 99'999'999.99 : 1'234.56);
            auto* line = stage.add<LineChartItem>({QPointF(0, 0), size});
            line->setChart(data.monthlyMarkup(tickets));
            item = line;
        } else {
            SalesRecords records;
            for (int i = 0; i < 6; ++i)
                records.append({{u"descricao"_s,
                                 u"Produto de nome muito comprido número %1 com sessenta letras"_s.arg(i)},
                                {u"vendas"_s, 99'999'999.99 - i},
                                {u"lucro"_s, 1000.0},
                                {u"custo"_s, 2000.0},
                                {u"quantidade"_s, 3}});
            auto* products = stage.add<ProductsChartItem>({QPointF(0, 0), size});
            products->setView(data.byProduct(records, Screen::desktop, true));
            item = products;
        }
        stage.grab();
        const std::vector<QRectF>& boxes = item->labelBoxes();
        QVERIFY2(int(boxes.size()) >= fewest, qPrintable(QString::number(boxes.size())));
        const QRectF inside(QPointF(0, 0), size);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            QVERIFY2(inside.adjusted(-0.5, -0.5, 0.5, 0.5).contains(boxes[i]),
                     qPrintable(QDebug::toString(boxes[i])));
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const QRectF both = boxes[i].intersected(boxes[j]);
                QVERIFY2(both.width() <= kSharedBorder || both.height() <= kSharedBorder,
                         qPrintable(QDebug::toString(boxes[i]) + QDebug::toString(boxes[j])));
            }
        }
        if (chart == u"products"_s) {
            // Two lines of the name before it is cut: each name's box, turned, is two lines across.
            const double line = QFontMetricsF(light().textTheme.bodyMedium.font()).height();
            const auto names = std::count_if(boxes.begin(), boxes.end(), [line](const QRectF& r) {
                return r.width() > 1.5 * line && r.height() > 2 * r.width();
            });
            QCOMPARE(names, 6);
        }
    }

    // A ring on a card too short for it shrinks to fit, hole and all, and says so to the text in it.
    void aRingShrinksToFitAShortCard() {
        PieChart ring;
        ring.centerRadius = 60;
        ring.sections = {{1, Qt::red, 50}, {1, Qt::blue, 50}};
        QCOMPARE(pieFit(ring, QSizeF(400, 400)), 1.0);
        QCOMPARE(pieFit(ring, QSizeF(400, 110)), 0.5);
        Stage stage({400, 110});
        auto* pie = stage.add<PieChartItem>({QPointF(0, 0), QSizeF(400, 110)});
        pie->setChart(ring);
        QCOMPARE(pie->holeRadius(), 30.0);
        const QImage shot = stage.grab();
        // The ring's top and bottom rows are inside the item, with white above and below them.
        QVERIFY(near(shot.pixel(200, 2), qRgb(255, 0, 0)) || near(shot.pixel(200, 2), qRgb(0, 0, 255)));
        QVERIFY(near(shot.pixel(200, 55), qRgb(255, 255, 255)));
        QSignalSpy hole(pie, &PieChartItem::holeRadiusChanged);
        pie->setHeight(220);
        QCOMPARE(hole.count(), 1);
        QCOMPARE(pie->holeRadius(), 60.0);
    }

    // A change animates, and ends on the new description.
    void changeAnimatesToTheNewChart() {
        Stage stage({100, 100});
        auto* bars = stage.add<BarChartItem>({0, 0, 100, 100});
        bars->setChart(oneBar(20, 100, QColor::fromRgba(palette::sales)));
        bars->setAnimationDuration(150);
        bars->setChart(oneBar(80, 100, QColor::fromRgba(palette::sales)));
        QVERIFY(bars->animationProgress() < 1);
        QTRY_COMPARE(bars->animationProgress(), 1.0);
        QVERIFY(std::abs(runOf(stage.grab(), 50, palette::sales) - 80) <= 1);

        const BarChart mid = lerp(oneBar(20, 100, Qt::black), oneBar(80, 200, Qt::black), 0.5);
        QCOMPARE(mid.groups[0].rods[0].toY, 50.0);
        QCOMPARE(*mid.maxY, 150.0);
    }

    // A tooltip asked to stay inside stays inside, even for the last group at the right edge.
    void productsTooltipStaysInside() {
        Stage stage({400, 300});
        auto* chart = stage.add<ProductsChartItem>({0, 0, 400, 300});
        chart->setView(SalesChartData(light(), Screen::desktopMedium)
                           .byProduct(std::nullopt, Screen::desktopMedium, true));
        const double right = chart->width() - 4;
        chart->setContentX(chart->contentWidth());
        chart->pointAt({right - 40, 100});
        const QImage img = stage.grab();
        const QRectF tip = chart->lastTooltipRect();
        QVERIFY(!tip.isEmpty());
        QVERIFY2(
            QRectF(0, 0, 400, 300).contains(tip),
            qPrintable(
                QStringLiteral("%1 %2 %3 %4").arg(tip.x()).arg(tip.y()).arg(tip.width()).arg(tip.height())));
        // Its box is painted in the surface-container colour.
        QVERIFY(countOf(img, tip.toRect().adjusted(2, 2, -2, -2),
                        light().colorScheme.surfaceContainer.rgb()) > 50);
    }

    // A chart takes only the wheel along its own axis, and only while it can move: the rest goes on to
    // the page around it. A chart turned a quarter turn scrolls with the plain wheel.
    void wheelAlongTheChartOnly_data() {
        QTest::addColumn<qreal>("rotation");
        QTest::addColumn<QPoint>("turn");
        QTest::addColumn<bool>("taken");
        QTest::newRow("upright, plain wheel") << 0.0 << QPoint(0, -120) << false;
        QTest::newRow("upright, sideways wheel") << 0.0 << QPoint(-120, 0) << true;
        QTest::newRow("upright, sideways past the start") << 0.0 << QPoint(120, 0) << false;
        QTest::newRow("turned, plain wheel") << 90.0 << QPoint(0, -120) << true;
        QTest::newRow("turned, sideways wheel") << 90.0 << QPoint(-120, 0) << false;
    }
    void wheelAlongTheChartOnly() {
        QFETCH(qreal, rotation);
        QFETCH(QPoint, turn);
        QFETCH(bool, taken);
        Stage stage({400, 400});
        auto* chart = stage.add<ProductsChartItem>({0, 0, 400, 400});
        chart->setView(SalesChartData(light(), Screen::desktopMedium)
                           .byProduct(std::nullopt, Screen::desktopMedium, true));
        chart->setRotation(rotation);
        QVERIFY(chart->contentWidth() > chart->width());
        const QPointF at = chart->mapToScene(QPointF(200, 200));
        QWheelEvent wheel(at, at, QPoint(), turn, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        wheel.setAccepted(false);
        QCoreApplication::sendEvent(chart, &wheel);
        QCOMPARE(wheel.isAccepted(), taken);
        QCOMPARE(chart->contentX() > 0, taken);
    }

    // Resting on a product's name shows the whole name where the labels carry it (desktopMedium).
    void productNameHover_data() {
        QTest::addColumn<Screen::Type>("screen");
        QTest::addColumn<bool>("shown");
        QTest::newRow("desktopMedium") << Screen::desktopMedium << true;
        QTest::newRow("desktop") << Screen::desktop << false;
    }
    void productNameHover() {
        QFETCH(Screen::Type, screen);
        QFETCH(bool, shown);
        Stage stage({400, 300});
        auto* chart = stage.add<ProductsChartItem>({0, 0, 400, 300});
        chart->setView(SalesChartData(light(), screen).byProduct(std::nullopt, screen, true));
        const double firstGroup = chart->scaleWidth() + 51.0 / 2; // fifteen groups spread over 765
        chart->pointAt({firstGroup, 300 - 60});
        stage.grab();
        QCOMPARE(!chart->lastTooltipRect().isEmpty(), shown);
    }

    // On a line, a tooltip not asked to stay inside goes below the spot when there is no room above.
    void lineTooltipPlacement() {
        Stage stage({300, 150});
        auto* line = stage.add<LineChartItem>({0, 0, 300, 150});
        QList<double> values(12, 100);
        values[6] = 400;
        line->setChart(SalesChartData(light(), Screen::desktop).monthlyMarkup(values));
        const LineChart& c = line->chart();
        const PlotFrame f = lineFrame(c, QRectF(0, 0, 300, 150));
        line->pointAt({f.px(6), 60});
        const QImage img = stage.grab();
        const QRectF tip = line->lastTooltipRect();
        QVERIFY(!tip.isEmpty());
        QVERIFY(tip.top() > f.py(400));
        QVERIFY(std::abs(tip.center().x() - f.px(6)) < 1);
        QVERIFY(countOf(img, tip.toRect().adjusted(3, 3, -3, -3), palette::sales) > 50);
    }

    // A spot answers to a pointer up to 10 pixels to either side of it, and not beyond.
    void lineTouchThreshold_data() {
        QTest::addColumn<double>("offset");
        QTest::addColumn<bool>("shown");
        QTest::newRow("on the spot") << 0.0 << true;
        QTest::newRow("9 to the right") << 9.0 << true;
        QTest::newRow("9 to the left") << -9.0 << true;
        QTest::newRow("12 to the right") << 12.0 << false;
    }
    void lineTouchThreshold() {
        QFETCH(double, offset);
        QFETCH(bool, shown);
        Stage stage({300, 150});
        auto* line = stage.add<LineChartItem>({0, 0, 300, 150});
        line->setChart(SalesChartData(light(), Screen::desktop).monthlyMarkup(QList<double>(12, 100)));
        const PlotFrame f = lineFrame(line->chart(), QRectF(0, 0, 300, 150));
        line->pointAt({f.px(3) + offset, 100});
        stage.grab();
        QCOMPARE(!line->lastTooltipRect().isEmpty(), shown);
    }

    // While loading everything is drawn as bones in the shimmer greys, texts as bars: no chart
    // colour and no glyph shows.
    void skeletonDrawsBonesOnly_data() {
        QTest::addColumn<QString>("chart");
        QTest::newRow("payment ring") << "pie";
        QTest::newRow("products samples") << "products";
        QTest::newRow("month charts") << "months";
    }
    void skeletonDrawsBonesOnly() {
        QFETCH(QString, chart);
        Stage stage({400, 300});
        ChartItem* item = nullptr;
        if (chart == u"pie") {
            auto* pie = stage.add<PieChartItem>({0, 0, 400, 300});
            pie->setChart(ChartSkeletons::getTotalByPaymentMethod({400, 300}).chart);
            item = pie;
        } else if (chart == u"products") {
            auto* products = stage.add<ProductsChartItem>({0, 0, 400, 300});
            products->setView(SalesChartData(light(), Screen::desktopMedium)
                                  .byProduct(std::nullopt, Screen::desktopMedium, true));
            item = products;
        } else {
            auto* months = stage.add<StackedChartsItem>({0, 0, 400, 300});
            months->setView(ChartSkeletons::monthlyVariation2(light(), Screen::tablet));
            item = months;
        }
        item->setSkeleton(true);
        const QImage img = stage.grab();
        int bones = 0;
        for (int y = 0; y < img.height(); y += 2)
            for (int x = 0; x < img.width(); x += 2) {
                const QRgb px = img.pixel(x, y);
                // Greys between the window's white and the bone base, nothing darker or coloured.
                QVERIFY2(qRed(px) >= 0xE0 && qGreen(px) >= 0xE0 && qBlue(px) >= 0xE8,
                         qPrintable(QStringLiteral("%1,%2: %3").arg(x).arg(y).arg(px, 0, 16)));
                bones += near(px, 0xFFEBEBF4, 4) ? 1 : 0;
            }
        QVERIFY(bones > 300);
    }

    // The shimmer clock runs only while a bone is on screen.
    void shimmerClockRunsOnlyForVisibleBones() {
        ShimmerClock& clock = ShimmerClock::instance();
        Stage stage({200, 200});
        auto* pie = stage.add<PieChartItem>({0, 0, 200, 200});
        pie->setChart(ChartSkeletons::getTotalByPaymentMethod({200, 200}).chart);
        QVERIFY(!clock.isRunning());
        pie->setSkeleton(true);
        QVERIFY(clock.isRunning());
        pie->setVisible(false);
        QVERIFY(!clock.isRunning());
        pie->setVisible(true);
        QVERIFY(clock.isRunning());
        pie->setX(-1000); // scrolled out of view
        QTRY_VERIFY(!clock.isRunning());
        pie->setX(0);
        QVERIFY(clock.isRunning());
        pie->setSkeleton(false);
        QVERIFY(!clock.isRunning());
        pie->setSkeleton(true);
        delete pie;
        QVERIFY(!clock.isRunning());
    }

    // Ten thousand products: only the groups in view are drawn, wherever the strip is scrolled.
    void productsDrawOnlyWhatIsInView() {
        SalesRecords many;
        for (int i = 0; i < 10'000; ++i)
            many.append({{QStringLiteral("descricao"), QStringLiteral("P%1").arg(i)},
                         {QStringLiteral("vendas"), 100.0 + i % 50},
                         {QStringLiteral("lucro"), 10.0},
                         {QStringLiteral("custo"), 90.0 + i % 50},
                         {QStringLiteral("quantidade"), 1}});
        Stage stage({500, 300});
        auto* chart = stage.add<ProductsChartItem>({0, 0, 500, 300});
        chart->setView(
            SalesChartData(light(), Screen::desktopMedium).byProduct(many, Screen::desktopMedium, false));
        QCOMPARE(chart->contentWidth(), chart->scaleWidth() + 510'000 + 35);
        QImage img = stage.grab();
        auto painted = chart->lastPaintedGroups();
        QCOMPARE(painted.first, 0);
        QVERIFY(painted.second - painted.first < 14);
        chart->setContentX(51 * 5000);
        img = stage.grab();
        painted = chart->lastPaintedGroups();
        QVERIFY(painted.first >= 4995 && painted.first <= 5000);
        QVERIFY(painted.second - painted.first < 14);
        // Bars are there after scrolling: the sales colour shows in the strip.
        QVERIFY(countOf(img, QRect(int(chart->scaleWidth()) + 1, 0, 500 - int(chart->scaleWidth()) - 2, 170),
                        palette::sales) > 500);
    }
};

QTEST_MAIN(TestChartItems)
#include "tst_chart_items.moc"
