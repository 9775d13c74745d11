// One frame's paint of the products chart with 10,000 records against the same with 15: the strip
// draws only the groups in view, so the ratio should stay near 1 (budget: 2).
#include "charts/items/chart_items.h"
#include "sales/charts/sales_chart_data.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace charts;

namespace {

// The values fall steadily and the record names stay distinct: vendas is 90,000 for the first
// record, 45,000 for i = 100 and about 891 for i = 9,999. lucro and custo split it 35 to 65, so
// they add up to it. quantidade drops by one every ten records (integer division) and is still 1
// at i = 9,999; a count above 10,000 would bring it to zero.
SalesRecords products(int count) {
    SalesRecords r;
    r.reserve(count);
    for (int i = 0; i < count; ++i) {
        const double vendas = 90000.0 / (1.0 + i * 0.01);
        r.append({{QStringLiteral("descricao"), QStringLiteral("PRODUTO %1").arg(i + 1)},
                  {QStringLiteral("vendas"), vendas},
                  {QStringLiteral("lucro"), vendas * 0.35},
                  {QStringLiteral("custo"), vendas * 0.65},
                  {QStringLiteral("quantidade"), 1000 - i / 10}});
    }
    return r;
}

// Median of many paints of one frame, in microseconds.
double framePaint(ProductsChartItem& item, QImage& target, int rounds) {
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        target.fill(Qt::white);
        QPainter p(&target);
        // The clock starts after the fill and the painter's construction, so only the item's own
        // paint is timed. A painter per round also keeps one round's painter state out of the
        // next.
        QElapsedTimer t;
        t.start();
        item.paint(&p);
        times.push_back(static_cast<double>(t.nsecsElapsed()) / 1000.0);
    }
    // Only the middle element has to be in its place, so a full sort is not needed. For 60 rounds
    // that is index 30, the upper of the two middle values; rounds must be at least 1.
    std::nth_element(times.begin(), times.begin() + rounds / 2, times.end());
    return times[static_cast<size_t>(rounds / 2)];
}

} // namespace

int main(int argc, char** argv) {
    // The platform plugin is chosen when QGuiApplication is constructed, so the variable has to be
    // set before it. A value given from outside is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const SalesChartData data(DashboardTemas::temaClaro(), Screen::desktopMedium);
    const QSize size(900, 400);
    QImage target(size, QImage::Format_ARGB32_Premultiplied);

    ProductsChartItem few, many;
    for (ProductsChartItem* item : {&few, &many}) {
        item->setSize(size);
        item->setAnimationDuration(0);
    }
    few.setView(data.byProduct(products(15), Screen::desktopMedium, true));
    many.setView(data.byProduct(products(10'000), Screen::desktopMedium, true));

    const int rounds = 60;
    framePaint(few, target, 5); // warm the font caches
    const double t15 = framePaint(few, target, rounds);
    const double t10k = framePaint(many, target, rounds);
    // Moved only after the start position was timed, so both figures come from the same item and
    // data. 5,000 is half of the records, and the offset comes to 255,000.
    many.setContentX(51.0 * 5000);
    const double t10kMiddle = framePaint(many, target, rounds);

    std::printf("products chart, one frame's paint (median of %d, %dx%d):\n", rounds, size.width(),
                size.height());
    std::printf("  15 records:                       %9.1f us\n", t15);
    std::printf("  10,000 records at the start:      %9.1f us\n", t10k);
    std::printf("  10,000 records scrolled halfway:  %9.1f us\n", t10kMiddle);
    std::printf("ratio 10,000 / 15: %.2f (start), %.2f (halfway); budget 2\n", t10k / t15, t10kMiddle / t15);
    std::printf("BENCH products_chart_paint %.2f 2 one frame of 10,000 products, over 15 (worse of start and "
                "halfway)\n",
                std::max(t10k, t10kMiddle) / t15);
    return 0;
}
