// Renders every sales chart, every placeholder and a few edge cases to PNG files, so charts can be
// looked at without a server or the dashboard:
//   wexo-chart-gallery --out DIR [--dark] [--size WxH] [--class desktop|desktopMedium|tablet|phone]
#include "charts/items/chart_items.h"
#include "charts/render/chart_painter.h"
#include "sales/charts/chart_skeletons.h"
#include "sales/charts/sales_chart_data.h"
#include "sample_records.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <cstdio>

using namespace charts;

namespace {

struct Sizes {
    QSize wide;   // month charts, products, average ticket
    QSize narrow; // the pie cards
};

Sizes sizesFor(Screen::Type type) {
    switch (type) {
    case Screen::desktop:
        return {{1300, 420}, {520, 560}};
    case Screen::desktopMedium:
        return {{1000, 400}, {440, 520}};
    case Screen::tablet:
        return {{760, 400}, {760, 380}};
    case Screen::phone:
        return {{440, 400}, {440, 300}};
    }
    return {{1300, 420}, {520, 560}};
}

class Gallery {
public:
    Gallery(QString dir, bool dark, Screen::Type screen, Sizes sizes)
        : mDir(std::move(dir))
        , mDark(dark)
        , mScreen(screen)
        , mSizes(sizes)
        , mTheme(DashboardTemas::forDark(dark))
        , mData(mTheme, screen) {
        mWindow.setColor(mTheme.colorScheme.surfaceContainerLow);
    }

    void renderAll();
    int failures() const { return mFailures; }

private:
    template <class Item> Item* stage(QSize size, QRectF geometry = {}) {
        for (QQuickItem* child : mWindow.contentItem()->childItems())
            delete child;
        mWindow.resize(size);
        auto* item = new Item(mWindow.contentItem());
        const QRectF g = geometry.isNull() ? QRectF(QPointF(0, 0), QSizeF(size)) : geometry;
        item->setPosition(g.topLeft());
        item->setSize(g.size());
        item->setAnimationDuration(0);
        item->setDarkTheme(mDark);
        return item;
    }
    void save(const QString& name) {
        if (!mWindow.isVisible())
            mWindow.show();
        const QImage img = mWindow.grabWindow();
        const QString path = QDir(mDir).filePath(name + QStringLiteral(".png"));
        if (img.isNull() || !img.save(path)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
            ++mFailures;
            return;
        }
        std::printf("%s\n", qPrintable(path));
    }

    void payment(const QString& name, std::optional<SalesRecords> records);
    void markup(const QString& name, const std::optional<QList<double>>& values, int pointAt = -1);
    void sellers(const QString& name, const std::optional<SalesRecords>& records);
    void stores(const QString& name, const std::optional<SalesRecords>& records);
    void variation(const QString& name, const std::optional<MonthlyTotals>& totals, int pointAt = -1);
    void products(const QString& name, const std::optional<SalesRecords>& records, bool fullAccess,
                  int pointAt = -1, double scrollTo = 0);

    QQuickWindow mWindow;
    QString mDir;
    bool mDark;
    Screen::Type mScreen;
    Sizes mSizes;
    const Theme& mTheme;
    SalesChartData mData;
    int mFailures = 0;
};

bool small(Screen::Type s) {
    return s == Screen::phone || s == Screen::tablet;
}

void Gallery::payment(const QString& name, std::optional<SalesRecords> records) {
    const QSize size = mSizes.narrow;
    // The pie takes the left half of the card.
    auto* pie = stage<PieChartItem>(size, QRectF(0, 0, size.width() / 2.0, size.height()));
    const BoxConstraints c{double(size.width()), double(size.height())};
    const PieResult r = mData.getTotalByPaymentMethod(c, records);
    pie->setSkeleton(!records);
    pie->setChart(r.chart);
    save(name);
}

void Gallery::markup(const QString& name, const std::optional<QList<double>>& values, int pointAt) {
    const QSize size(mSizes.wide.width(), 150);
    auto* line = stage<LineChartItem>(size);
    // The card keeps 15 free on each side; the first and last month labels run into it.
    line->setChartMargins(QMarginsF(15, 0, 15, 0));
    line->setSkeleton(!values);
    line->setChart(mData.monthlyMarkup(values));
    if (pointAt >= 0) {
        const PlotFrame f = lineFrame(line->chart(), line->chartBox());
        line->pointAt({f.px(pointAt), f.py(line->chart().spots[size_t(pointAt)].y())});
    }
    save(name);
}

void Gallery::sellers(const QString& name, const std::optional<SalesRecords>& records) {
    const QSize size = mSizes.narrow;
    const double side = (small(mScreen) ? 0.4 : 0.7) * size.width();
    // The pie box: a square over the legend on desktops, right of it on phones and tablets.
    const QRectF box =
        small(mScreen) ? QRectF(size.width() - side, (size.height() - side) / 2, side, side)
                       : QRectF((size.width() - side) / 2, 0, side, std::min<double>(side, size.height()));
    // The pie is wider than its box on desktops; it runs over the card around the box, not clipped.
    auto* pie = stage<PieChartItem>(size);
    pie->setChartMargins(
        QMarginsF(box.left(), box.top(), size.width() - box.right(), size.height() - box.bottom()));
    pie->setSkeleton(!records);
    pie->setChart(
        mData.salesBySeller({double(size.width()), double(size.height())}, records, mScreen, true, true)
            .chart);
    save(name);
}

void Gallery::stores(const QString& name, const std::optional<SalesRecords>& records) {
    const QSize size = mSizes.narrow;
    // Two shares of three on phones and tablets (beside the legend), half the height on desktops.
    const QRectF box = small(mScreen) ? QRectF(0, 0, size.width() * 0.4, size.height())
                                      : QRectF(0, 0, size.width(), size.height() / 2.0);
    // Like the seller pie, the ring may be larger than its part of the card and runs over the rest.
    auto* pie = stage<PieChartItem>(size);
    pie->setChartMargins(
        QMarginsF(box.left(), box.top(), size.width() - box.right(), size.height() - box.bottom()));
    pie->setSkeleton(!records);
    pie->setChart(mData.salesByStore({double(size.width()), double(size.height())}, records, mScreen).chart);
    save(name);
}

void Gallery::variation(const QString& name, const std::optional<MonthlyTotals>& totals, int pointAt) {
    const QSize size = mSizes.wide;
    auto* item = stage<StackedChartsItem>(size);
    // The card's spacing above the chart, where the top value label runs over.
    const double top = small(mScreen) ? 0 : 8;
    item->setChartMargins(QMarginsF(0, top, 0, 0));
    item->setSkeleton(!totals);
    QRectF lineBox;
    LineChart line;
    if (small(mScreen)) {
        const StackedChartsView v = mData.monthlyVariation2(totals);
        item->setView(v);
        line = v.line;
        lineBox = QRectF(v.lineInset, v.spaceAbove, v.width - 2 * v.lineInset, size.height() - v.spaceAbove);
    } else {
        const BarLinePair pair =
            mData.monthlyVariation({double(size.width()), double(size.height() - top)}, totals, mScreen);
        item->setCharts(pair);
        line = pair.line;
        lineBox = item->chartBox();
    }
    if (pointAt >= 0) {
        const PlotFrame f = lineFrame(line, lineBox);
        if (small(mScreen))
            item->setContentX(std::max(0.0, f.px(pointAt) - size.width() / 2.0));
        item->pointAt({f.px(pointAt) - item->contentX(), f.py(line.spots[size_t(pointAt)].y())});
    }
    save(name);
}

void Gallery::products(const QString& name, const std::optional<SalesRecords>& records, bool fullAccess,
                       int pointAt, double scrollTo) {
    const QSize size = mSizes.wide;
    const bool turned = mScreen != Screen::desktopMedium;
    // The page turns the chart a quarter turn clockwise on every class but desktopMedium.
    const QRectF geometry = turned ? QRectF((size.width() - size.height()) / 2.0,
                                            (size.height() - size.width()) / 2.0, size.height(), size.width())
                                   : QRectF(0, 0, size.width(), size.height());
    auto* item = stage<ProductsChartItem>(size, geometry);
    if (turned) {
        item->setTransformOrigin(QQuickItem::Center);
        item->setRotation(90);
    }
    item->setSkeleton(!records);
    item->setView(mData.byProduct(records, mScreen, fullAccess));
    item->setContentX(scrollTo);
    if (pointAt >= 0) {
        const double x = item->scaleWidth() + 51.0 * pointAt + 25.5 - item->contentX();
        item->pointAt({x, item->height() - 140});
    }
    save(name);
}

void Gallery::renderAll() {
    payment(QStringLiteral("payment_method"), gallery::paymentMethods());
    payment(QStringLiteral("payment_method_placeholder"), std::nullopt);
    markup(QStringLiteral("average_ticket"), gallery::averageTickets());
    markup(QStringLiteral("average_ticket_tooltip"), gallery::averageTickets(), 7);
    markup(QStringLiteral("average_ticket_placeholder"), std::nullopt);
    sellers(QStringLiteral("sales_by_seller"), gallery::sellers(5));
    sellers(QStringLiteral("sales_by_seller_placeholder"), std::nullopt);
    stores(QStringLiteral("sales_by_store"), gallery::stores());
    stores(QStringLiteral("sales_by_store_placeholder"), std::nullopt);
    variation(QStringLiteral("monthly_variation"), gallery::monthlyTotals());
    variation(QStringLiteral("monthly_variation_tooltip"), gallery::monthlyTotals(), 6);
    variation(QStringLiteral("monthly_variation_placeholder"), std::nullopt);
    products(QStringLiteral("sales_by_product"), gallery::products(), true);
    products(QStringLiteral("sales_by_product_tooltip"), gallery::products(), true, 1);
    products(QStringLiteral("sales_by_product_sales_only"), gallery::products(), false);
    products(QStringLiteral("sales_by_product_placeholder"), std::nullopt, true);

    // Edge sets.
    products(QStringLiteral("edge_loss_row"), gallery::productsWithLoss(), true, 2);
    SalesRecords zeroPayments = gallery::paymentMethods();
    for (QVariantMap& r : zeroPayments)
        r.insert(QStringLiteral("total"), 0);
    payment(QStringLiteral("edge_all_zeros_payment_method"), zeroPayments);
    markup(QStringLiteral("edge_all_zeros_average_ticket"), QList<double>(12, 0.0));
    MonthlyTotals zeros = gallery::monthlyTotals();
    for (auto& e : zeros)
        e.second = 0;
    variation(QStringLiteral("edge_all_zeros_monthly_variation"), zeros);
    SalesRecords zeroProducts = gallery::products().mid(0, 4);
    for (QVariantMap& r : zeroProducts)
        for (const char16_t* k : {u"vendas", u"lucro", u"custo"})
            r.insert(QString::fromUtf16(k), 0.0);
    products(QStringLiteral("edge_all_zeros_products"), zeroProducts, true, 0);
    sellers(QStringLiteral("edge_nine_sellers"), gallery::sellers(9));
    products(QStringLiteral("edge_10000_products"), gallery::manyProducts(10'000), true, -1, 51.0 * 4990);
    products(QStringLiteral("edge_product_without_description"), gallery::productsWithoutDescription(), true,
             1);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Renders the sales charts to PNG files."));
    parser.addHelpOption();
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Folder for the PNG files."),
                                 QStringLiteral("DIR"));
    const QCommandLineOption dark(QStringLiteral("dark"), QStringLiteral("Use the dark theme."));
    const QCommandLineOption size(QStringLiteral("size"), QStringLiteral("Content size of every chart."),
                                  QStringLiteral("WxH"));
    const QCommandLineOption sizeClass(QStringLiteral("class"),
                                       QStringLiteral("Size class: desktop, desktopMedium, tablet or phone."),
                                       QStringLiteral("class"), QStringLiteral("desktop"));
    const QCommandLineOption opengl(
        QStringLiteral("opengl"), QStringLiteral("Render with OpenGL instead of the software scene graph."));
    parser.addOptions({out, dark, size, sizeClass, opengl});
    parser.process(app);
    if (!parser.isSet(out)) {
        std::fprintf(stderr, "--out DIR is required\n");
        return 2;
    }
    if (!parser.isSet(opengl))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);

    const QMap<QString, Screen::Type> classes{{QStringLiteral("desktop"), Screen::desktop},
                                              {QStringLiteral("desktopMedium"), Screen::desktopMedium},
                                              {QStringLiteral("tablet"), Screen::tablet},
                                              {QStringLiteral("phone"), Screen::phone}};
    if (!classes.contains(parser.value(sizeClass))) {
        std::fprintf(stderr, "unknown size class %s\n", qPrintable(parser.value(sizeClass)));
        return 2;
    }
    const Screen::Type screen = classes.value(parser.value(sizeClass));
    Sizes sizes = sizesFor(screen);
    if (parser.isSet(size)) {
        const QStringList wh = parser.value(size).split(u'x');
        bool okW = false, okH = false;
        const int w = wh.value(0).toInt(&okW), h = wh.value(1).toInt(&okH);
        if (wh.size() != 2 || !okW || !okH || w <= 0 || h <= 0) {
            std::fprintf(stderr, "--size takes WxH, for example 1300x420\n");
            return 2;
        }
        sizes = {{w, h}, {w, h}};
    }
    if (!QDir().mkpath(parser.value(out))) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(parser.value(out)));
        return 1;
    }
    Gallery gallery(parser.value(out), parser.isSet(dark), screen, sizes);
    gallery.renderAll();
    return gallery.failures() == 0 ? 0 : 1;
}
