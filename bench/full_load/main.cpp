// Two ratios of the sales page's load, measured in one run:
// - the full load (seven requests) while the server adds L = 200 ms to each, against L: with the
//   requests really in flight together it stays near 1;
// - decoding and reshaping a 10,000-record products answer, against a bare JSON parse of the same bytes.
#include "await_task.h"
#include "reference_server.h"
#include "sales/sales_controller.h"
#include "sales/sales_shaping.h"
#include "session/auth_controller.h"
#include "session/preference_utils.h"
#include "signed_in.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
// The fastest of several rounds: the least disturbed by the rest of the machine.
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

// The time of building a value, freed outside the measured time so that no round pays for freeing
// the one before.
template <class T> double buildMs(const std::function<T()>& build) {
    QElapsedTimer clock;
    clock.start();
    T built = build();
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

QByteArray productsAnswer(int records) {
    QByteArray body = "[";
    for (int i = 0; i < records; ++i) {
        if (i)
            body += ',';
        body += "{\"descricao\":\"Produto Pão de Açúcar " + QByteArray::number(i) +
                "\",\"vendas\":" + QByteArray::number(1000.0 + i * 1.37, 'f', 2) +
                ",\"lucro\":" + QByteArray::number(200.5 + i * 0.41, 'f', 2) +
                ",\"quantidade\":" + QByteArray::number(10 + i % 97) + "}";
    }
    return body + "]";
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    constexpr int latencyMs = 200;
    constexpr int records = 10000;

    // Decoding and reshaping against a bare parse.
    HttpResponse answer;
    answer.status = 200;
    answer.contentType = "application/json; charset=utf-8";
    answer.body = productsAnswer(records);
    // The two alternate round by round, so that both meet the same machine, and each keeps its best.
    double parseMs = 1e300;
    double shapeMs = 1e300;
    for (int round = 0; round < 41; ++round) {
        parseMs =
            std::min(parseMs, buildMs<QJsonDocument>([&] { return QJsonDocument::fromJson(answer.body); }));
        shapeMs = std::min(shapeMs, buildMs<SalesRecords>([&] { return SalesShaping::products(answer); }));
    }
    if (SalesShaping::products(answer).size() != records)
        qFatal("the products answer was not read whole");

    // The full load against the reference server.
    // One thread per request, so that the server's own work does not queue behind the latency.
    ReferenceServer server({QStringLiteral("--threads"), QStringLiteral("8")});
    SignedIn signedIn(server);
    signedIn.reset();
    signedIn.signIn(QStringLiteral("1"), QStringLiteral("demo123"));
    double loadMs = 0;
    {
        DashboardsController dashboards;
        test::await(dashboards.storesLoaded());
        SalesController sales(&dashboards);
        PageHandle page;
        test::await(sales.getInitialData(&page)); // connections and server caches warm
        server.addFault({{QStringLiteral("path"), QStringLiteral("/api/v1/sales/*")},
                         {QStringLiteral("latency_ms"), latencyMs}});
        loadMs = bestMs(3, [&] { test::await(sales.getInitialData(&page, true)); });
        if (!sales.headerValues() || !sales.productsData() || !sales.averageTicket())
            qFatal("the full load failed");
    }

    std::printf("full_load: seven requests with %d ms added to each: %.1f ms, ratio %.2f (budget 1.25)\n",
                latencyMs, loadMs, loadMs / latencyMs);
    std::printf("full_load: %d-record products answer: parse %.2f ms, decode + reshape %.2f ms, ratio %.2f "
                "(budget 2)\n",
                records, parseMs, shapeMs, shapeMs / parseMs);
    std::printf("BENCH full_load %.2f 1.25 seven sales requests, over the injected latency\n",
                loadMs / latencyMs);
    std::printf("BENCH products_decoding %.2f 2 10,000 products decoded and reshaped, over a bare parse\n",
                shapeMs / parseMs);
    signedIn.finish();
    return 0;
}
