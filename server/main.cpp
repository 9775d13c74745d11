#include "company_databases.h"
#include "connection_registry.h"
#include "control_secret.h"
#include "data_folder.h"
#include "demo_data.h"
#include "fault_injection.h"
#include "hashing_pool.h"
#include "http_listener.h"
#include "options.h"
#include "router.h"
#include "server_clock.h"
#include "sign_in_throttle.h"
#include "token_store.h"

#include <boost/asio/signal_set.hpp>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

using namespace wexo::server;
namespace asio = boost::asio;

int main(int argc, char** argv) {
    // Databases, sessions and the folder that holds them are the server's user's alone, whatever
    // mask it was started with.
    ::umask(S_IRWXG | S_IRWXO);
    Options options;
    bool help = false;
    if (auto problem = parseOptions(std::vector<std::string>(argv + 1, argv + argc), options, help)) {
        std::fprintf(help ? stdout : stderr, "%s\n", problem->c_str());
        if (!help)
            std::fprintf(stderr, "%s", usage());
        return help ? 0 : 2;
    }

    std::optional<ControlSecret> controlSecret;
    if (options.control) {
        std::string problem;
        const auto secret = options.controlSecretFile.empty()
                                ? std::optional<std::string>(options.controlSecret)
                                : ControlSecret::readFile(options.controlSecretFile, problem);
        if (!secret) {
            std::fprintf(stderr, "wexo-server: %s\n", problem.c_str());
            return 2;
        }
        controlSecret.emplace(*secret);
    }

    if (options.today)
        ServerClock::startAt(*options.today);

    try {
        const auto address = asio::ip::make_address(options.bind);
        const double seconds = prepareDemoData(options.data);
        if (options.generateOnly) {
            std::printf("%.2f\n", seconds);
            return 0;
        }
        CompanyDatabases companies(options.data);
        TokenStore tokens{std::chrono::seconds(options.tokenTtlSeconds),
                          std::chrono::seconds(options.refreshWindowSeconds)};
        FaultControl faults;
        SignInThrottle throttle({.attempts = options.signInAttempts});
        Router router(companies, tokens, throttle, {options.productsLimit, WEXO_SERVER_VERSION});

        std::unique_ptr<asio::ssl::context> tls;
        if (!options.tlsCert.empty()) {
            tls = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_server);
            tls->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                             asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 |
                             asio::ssl::context::no_tlsv1_1);
            tls->use_certificate_chain_file(options.tlsCert);
            tls->use_private_key_file(options.tlsKey, asio::ssl::context::pem);
        }

        // Before the io_context: sessions still pending when it is destroyed leave the registry.
        ConnectionRegistry connections({static_cast<std::size_t>(options.maxConnections),
                                        static_cast<std::size_t>(options.maxConnectionsPerAddress)});
        asio::io_context io(options.threads);
        // After the I/O context, so that it is joined (its work done) before the context goes.
        HashingPool hashing;
        HttpListener listener(io, {.router = router,
                                   .faults = faults,
                                   .tokens = tokens,
                                   .connections = connections,
                                   .idle = std::chrono::seconds(options.idleSeconds),
                                   .controlEnabled = options.control,
                                   .controlSecret = controlSecret ? &*controlSecret : nullptr,
                                   .tls = tls.get(),
                                   .hashing = &hashing});
        const auto bound = listener.listen(address, options.port);
        // Named for the port by default, so that servers sharing a data folder keep apart and a
        // server restarted on its port finds its sessions again; not ".db", which would make it a
        // company database.
        const std::filesystem::path tokenFile =
            options.tokens.empty()
                ? std::filesystem::path(options.data) / ("tokens-" + std::to_string(bound.port()) + ".sqlite")
                : std::filesystem::path(options.tokens);
        // One an older server wrote may be open to others.
        for (const char* companion : {"", "-wal", "-shm"})
            tightenFile(tokenFile.string() + companion);
        if (const auto notice = tokens.keepIn(tokenFile))
            std::fprintf(stderr, "wexo-server: %s\n", notice->c_str());
        listener.start();

        asio::signal_set signals(io, SIGINT, SIGTERM);
        signals.async_wait([&](const boost::system::error_code&, int) {
            listener.stop();
            io.stop();
        });

        if (!address.is_loopback())
            std::fprintf(stderr, "wexo-server: atenção, escutando fora do loopback (%s)\n",
                         options.bind.c_str());
        std::string host =
            bound.address().is_unspecified() ? std::string("127.0.0.1") : bound.address().to_string();
        if (bound.address().is_v6() && !bound.address().is_unspecified())
            host = "[" + host + "]";
        // Tests and scripts read this line to learn where the server is.
        std::printf("%s://%s:%u\n", tls ? "https" : "http", host.c_str(),
                    static_cast<unsigned>(bound.port()));
        std::fflush(stdout);

        std::vector<std::thread> workers;
        for (int i = 1; i < options.threads; ++i)
            workers.emplace_back([&io] { io.run(); });
        io.run();
        for (auto& w : workers)
            w.join();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "wexo-server: %s\n", e.what());
        return 1;
    }
}
