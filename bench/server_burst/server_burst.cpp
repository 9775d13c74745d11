// Starts wexo-server with an injected latency L and sends bursts of 32 requests on 32 fresh
// connections at once. Prints how much the slowest of them (p99) took beyond L: what the
// server itself adds when many dashboards connect together. Goal: under 20 ms on loopback.
#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/connect.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/dynamic_body.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

// 32 connections times 10 bursts give 320 samples when nothing fails; the percentiles below are
// taken over all of them together.
constexpr int kConnections = 32;
constexpr int kBursts = 10;
constexpr int kLatencyMs = 100;

struct Target {
    std::string host;
    std::string port;
};

// An empty token or controlSecret means that its header is not sent at all.
struct Exchange {
    http::verb method;
    std::string path;
    std::string body;
    std::string token;
    std::string controlSecret; // for /control
};

http::request<http::string_body> makeRequest(const Exchange& e) {
    http::request<http::string_body> req{e.method, e.path, 11};
    req.set(http::field::host, "127.0.0.1");
    req.set(http::field::content_type, "application/json");
    req.set("WEXO-BD", "demo");
    if (!e.token.empty())
        req.set(http::field::authorization, "Bearer " + e.token);
    if (!e.controlSecret.empty())
        req.set("X-Wexo-Control", e.controlSecret);
    req.body() = e.body;
    // Derives Content-Length from the body, so it has to come after the body is set.
    req.prepare_payload();
    return req;
}

// One blocking request, for setting up.
std::string once(const Target& t, const Exchange& e) {
    // The calls below are synchronous, so this context is never run. Connection and read errors
    // throw, as does any status but 200, so a caller that gets a body back knows the step
    // succeeded.
    asio::io_context io;
    tcp::socket socket(io);
    asio::connect(socket, tcp::resolver(io).resolve(t.host, t.port));
    http::write(socket, makeRequest(e));
    beast::flat_buffer buffer;
    http::response<http::string_body> res;
    http::read(socket, buffer, res);
    if (res.result_int() != 200)
        throw std::runtime_error(e.path + " answered " + std::to_string(res.result_int()) + ": " +
                                 res.body());
    return res.body();
}

// The target and the exchange are copied into the coroutine, but millis and ok point into the
// caller's storage, which must stay alive until the coroutine ends. Every early return leaves *ok
// as the caller set it, that is false.
asio::awaitable<void> timedExchange(Target t, Exchange e, double* millis, bool* ok) {
    auto executor = co_await asio::this_coro::executor;
    // Taken before the socket connects, so a sample covers the connection, the request and the
    // whole answer, not just the server's reply time.
    const auto start = Clock::now();
    tcp::socket socket(executor);
    // make_address takes a numeric address only and does not resolve names, so no lookup enters
    // the measured time.
    const tcp::endpoint endpoint(asio::ip::make_address(t.host),
                                 static_cast<unsigned short>(std::stoi(t.port)));
    // as_tuple returns the error as a value instead of throwing, so a refused connection simply
    // ends this exchange and the others go on.
    auto [ec] = co_await socket.async_connect(endpoint, asio::as_tuple(asio::use_awaitable));
    if (ec)
        co_return;
    auto req = makeRequest(e);
    auto [wec, wn] = co_await http::async_write(socket, req, asio::as_tuple(asio::use_awaitable));
    (void)wn;
    if (wec)
        co_return;
    beast::flat_buffer buffer;
    http::response<http::string_body> res;
    // A read error does not return early: the time is still written, but *ok becomes false and
    // burst() leaves the sample out.
    auto [rec, rn] = co_await http::async_read(socket, buffer, res, asio::as_tuple(asio::use_awaitable));
    (void)rn;
    *millis = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    *ok = !rec && res.result_int() == 200;
}

// Times in milliseconds from the start of the connection, with the injected latency still in them;
// report() subtracts it.
struct Result {
    double p50;
    double p99;
    double max;
    int failures;
};

Result burst(const Target& t, const Exchange& e) {
    std::vector<double> samples;
    int failures = 0;
    for (int b = 0; b < kBursts; ++b) {
        asio::io_context io;
        // Both vectors get their full size here and do not grow afterwards, so the element
        // pointers handed to the coroutines stay valid for the whole burst.
        std::vector<double> millis(kConnections, 0.0);
        std::vector<char> ok(kConnections, 0);
        // co_spawn only queues the coroutines; none starts before io.run(). They then take turns
        // on this one thread at each co_await, which keeps all the exchanges in flight together
        // and needs no lock around the results.
        for (int i = 0; i < kConnections; ++i)
            asio::co_spawn(io,
                           timedExchange(t, e, &millis[static_cast<std::size_t>(i)],
                                         reinterpret_cast<bool*>(&ok[static_cast<std::size_t>(i)])),
                           asio::detached);
        // Returns once every exchange has ended, so the results can be read and one burst never
        // overlaps the next.
        io.run();
        for (int i = 0; i < kConnections; ++i) {
            if (ok[static_cast<std::size_t>(i)])
                samples.push_back(millis[static_cast<std::size_t>(i)]);
            else
                ++failures;
        }
    }
    std::sort(samples.begin(), samples.end());
    // Without samples, size() - 1 in the lambda below would wrap around and back() would have no
    // element to return.
    if (samples.empty())
        return {0, 0, 0, failures};
    // Picks the sample at index q times the count, rounded down. With 320 samples, 0.50 gives
    // index 160 and 0.99 gives 316 (from 316.8), the fourth slowest. The min keeps q = 1 on the
    // last element.
    auto at = [&](double q) {
        return samples[std::min(samples.size() - 1,
                                static_cast<std::size_t>(q * static_cast<double>(samples.size())))];
    };
    return {at(0.50), at(0.99), samples.back(), failures};
}

void report(const char* what, const Result& r) {
    std::printf("%-28s p50 %+7.2f ms  p99 %+7.2f ms  max %+7.2f ms over the injected %d ms%s\n", what,
                r.p50 - kLatencyMs, r.p99 - kLatencyMs, r.max - kLatencyMs, kLatencyMs,
                r.failures ? "  (some requests failed)" : "");
    if (r.failures)
        std::printf("%-28s %d of %d requests failed\n", what, r.failures, kConnections * kBursts);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Declared before the process, so destroyed after it: the folder outlives the server that
    // works in it.
    QTemporaryDir data;
    // The control secret, in a file readable by its owner only.
    QByteArray secret(24, Qt::Uninitialized);
    QRandomGenerator::system()->generate(secret.begin(), secret.end());
    // The 24 random bytes become 48 hex digits, which can travel both as a line of text and as a
    // header value.
    secret = secret.toHex();
    QTemporaryDir secretFolder;
    QFile secretFile(secretFolder.filePath(QStringLiteral("control-secret")));
    // The order matters: the permissions are narrowed while the file is still empty, and the
    // secret is written only if that worked. The expected size counts the newline too.
    if (!secretFile.open(QIODevice::WriteOnly) ||
        !secretFile.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        secretFile.write(secret + '\n') != secret.size() + 1) {
        std::fprintf(stderr, "server_burst: cannot write the control secret\n");
        return 1;
    }
    // Closing flushes the buffered secret to disk before the server is started and told to read
    // it.
    secretFile.close();
    QProcess server;
    server.setProgram(QStringLiteral(WEXO_SERVER_BINARY));
    // The port is given as 0, so the real one is not known here; it is taken from the address that
    // the server prints.
    server.setArguments({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"), data.path(),
                         QStringLiteral("--control"), QStringLiteral("--control-secret-file"),
                         secretFile.fileName()});
    // The server's errors go straight to this program's error output, while its standard output
    // stays readable here for the address line.
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.start();
    // The result needs no check: if the start failed, the process is not running, the loop below
    // ends at once and the prefix test reports it.
    server.waitForStarted(10000);
    QByteArray line;
    const QDeadlineTimer deadline(180000);
    // The first start generates the demo data before the line comes.
    while (!line.contains('\n') && !deadline.hasExpired() && server.state() == QProcess::Running) {
        // Waits in slices of half a second, so that an exit of the server or the deadline is
        // noticed soon. The output is appended because the line may arrive in pieces.
        server.waitForReadyRead(500);
        line += server.readAllStandardOutput();
    }
    const QString base = QString::fromUtf8(line).trimmed();
    // Also catches an empty line, after an early exit or the deadline. Returning here destroys the
    // QProcess, which kills a server that is still running.
    if (!base.startsWith(QStringLiteral("http://"))) {
        std::fprintf(stderr, "server_burst: the server did not start\n");
        return 1;
    }
    // Seven characters are the length of the scheme just checked; what remains is host:port, split
    // at the colon.
    const QString hostPort = base.mid(7);
    const Target target{hostPort.section(QLatin1Char(':'), 0, 0).toStdString(),
                        hostPort.section(QLatin1Char(':'), 1, 1).toStdString()};

    // Errors in the block below are caught and turned into this exit code, so that the server is
    // shut down on that path as well.
    int status = 0;
    try {
        const auto session = nlohmann::json::parse(
            once(target, {http::verb::post, "/api/v2/auth", R"({"matr":"1","senha":"demo123"})", {}, {}}));
        const std::string token = session.at("token").get<std::string>();
        // Sent after the sign-in, so the sign-in itself is not held back. From here on the
        // requests under /api/ carry the latency that report() subtracts.
        once(target, {http::verb::post,
                      "/control/faults",
                      R"({"path":"/api/*","latency_ms":)" + std::to_string(kLatencyMs) + "}",
                      {},
                      secret.toStdString()});

        const QDateTime now = QDateTime::currentDateTimeUtc();
        // The space is written as %20 because the text goes into the request path. The Z is
        // appended by hand and is right only for UTC times, which now is: five past eight ends in
        // %2008:05:00.000Z.
        const auto wire = [](const QDateTime& t) {
            return t.toString(QStringLiteral("yyyy-MM-dd%20HH:mm:ss.zzz")).toStdString() + "Z";
        };
        const std::string values = "/api/v1/sales/values/" + wire(now.addDays(-30)) + "/" + wire(now) + "/0";

        std::printf(
            "server_burst: %d fresh connections at once, %d bursts, every answer held %d ms by the server\n",
            kConnections, kBursts, kLatencyMs);
        // This burst, sent without a token, is the one that the goal and the BENCH line are
        // computed from; the sales burst after it is only reported.
        const Result connects = burst(target, {http::verb::post, "/api/v2/status", {}, {}, {}});
        report("POST /api/v2/status", connects);
        // The same burst on a data request adds the SQL work of 32 answers on this machine's cores.
        report("GET sales/values (30 days)", burst(target, {http::verb::get, values, {}, token, {}}));
        std::printf("added p99 of a 32-connection burst: %.2f ms (goal: under 20 ms)\n",
                    connects.p99 - kLatencyMs);
        // The goal as a ratio: the slowest answer over the latency it was held, within 20 ms of it.
        std::printf(
            "BENCH server_burst_p99 %.2f %.2f p99 of 32 fresh connections, over the injected latency\n",
            connects.p99 / kLatencyMs, (kLatencyMs + 20.0) / kLatencyMs);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "server_burst: %s\n", e.what());
        status = 1;
    }
    // Asks the server to stop and gives it up to 20 seconds, after a failure too, before the
    // folders it uses are removed at the end of main.
    server.terminate();
    server.waitForFinished(20000);
    return status;
}
