// Eight authenticated GETs to one host while the server adds 200 ms to each: with the requests really
// in flight together the whole takes about 200 ms, not eight times that. Prints the ratio.
#include "await_task.h"
#include "reference_server.h"
#include "session/auth_controller.h"
#include "session/preference_utils.h"
#include "session/web_service.h"
#include "signed_in.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

namespace {
QCoro::Task<void> loadAll(int count) {
    std::vector<QCoro::Task<HttpResponse>> requests;
    for (int i = 0; i < count; ++i)
        requests.push_back(WebService::get(WebService::getUri(QStringLiteral("stores"))));
    for (auto& request : requests)
        co_await request;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    constexpr int latencyMs = 200;
    constexpr int requests = 8;

    ReferenceServer server;
    SignedIn signedIn(server);
    signedIn.reset();
    signedIn.signIn(QStringLiteral("1"), QStringLiteral("demo123"));
    test::await(loadAll(1)); // connections and caches warm

    server.addFault({{QStringLiteral("path"), QStringLiteral("/api/v1/stores")},
                     {QStringLiteral("latency_ms"), latencyMs}});
    QElapsedTimer clock;
    clock.start();
    test::await(loadAll(requests));
    const double elapsed = static_cast<double>(clock.nsecsElapsed()) / 1e6;

    std::printf("parallel_get: %d GETs to one host, %d ms added to each: %.1f ms in all, ratio %.2f "
                "(budget 1.25)\n",
                requests, latencyMs, elapsed, elapsed / latencyMs);
    std::printf("BENCH parallel_get %.2f 1.25 eight GETs at once, over the injected latency\n",
                elapsed / latencyMs);
    signedIn.finish();
    return 0;
}
