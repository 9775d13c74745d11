// The PDF report of the demo data (manager 1, every store, the default period), against painting the
// same six charts once into an image: writing vectors, texts and the table pages should cost no more
// than three such paints (budget 3). Also prints the file's size (budget 300 KB).
#include "await_task.h"
#include "pdf_report/chart_panel.h"
#include "pdf_report/report_pdf.h"
#include "pdf_report/screen_document.h"
#include "reference_server.h"
#include "sales/sales_charts_order.h"
#include "sales/sales_controller.h"
#include "signed_in.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {
double bestMs(int rounds, const std::function<void()>& work) {
    double best = 1e300;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer clock;
        clock.start();
        work();
        best = std::min(best, static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    return best;
}
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ReferenceServer server;
    SignedIn session(server);
    session.reset();
    session.signIn(QStringLiteral("1"), QStringLiteral("demo123"));
    ReportDocument document;
    {
        DashboardsController dashboards;
        test::await(dashboards.storesLoaded());
        SalesController sales(&dashboards);
        PageHandle page;
        test::await(sales.getInitialData(&page));
        document = screenDocument(sales);
    }
    if (!document.loading.isEmpty() || !document.failures.isEmpty())
        qFatal("the demo data did not load whole");

    // The six charts as the first page lays them out, painted once into an image of the page.
    const QSize pageSize(1123, 794);
    QImage image(pageSize, QImage::Format_ARGB32_Premultiplied);
    auto paintCharts = [&] {
        image.fill(Qt::white);
        QPainter p(&image);
        const QStringList keys = [] {
            QStringList k;
            for (const SalesChartsOrder& c : SalesChartsOrder::values())
                k << c.name();
            return k;
        }();
        const double w = (pageSize.width() - 10) / 2.0, h = (pageSize.height() - 20) / 3.0;
        for (int i = 0; i < keys.size(); ++i)
            paintChartPanel(p, document, keys.at(i), QRectF((i % 2) * (w + 10), (i / 2) * (h + 10), w, h));
    };
    QByteArray bytes;
    // Fonts and caches warm for both.
    paintCharts();
    bytes = reportPdf(document);
    double chartsMs = 1e300, reportMs = 1e300;
    for (int round = 0; round < 15; ++round) {
        chartsMs = std::min(chartsMs, bestMs(1, paintCharts));
        reportMs = std::min(reportMs, bestMs(1, [&] { bytes = reportPdf(document); }));
    }
    const double kb = static_cast<double>(bytes.size()) / 1024.0;
    std::printf("pdf_report: demo data, %lld products, %lld sellers\n",
                static_cast<long long>(document.data.products.size()),
                static_cast<long long>(document.data.salesBySeller.size()));
    std::printf(
        "pdf_report: six charts into an image %.2f ms, the whole report %.2f ms, ratio %.2f (budget 3)\n",
        chartsMs, reportMs, reportMs / chartsMs);
    std::printf("pdf_report: file size %.1f KB (budget 300)\n", kb);
    std::printf(
        "BENCH pdf_report_time %.2f 3 the PDF report written, over its six charts painted once to an image\n",
        reportMs / chartsMs);
    std::printf("BENCH pdf_report_size %.1f 300 the demo data's report, in KB\n", kb);
    session.finish();
    return 0;
}
