#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace wexo::server {

struct Options {
    unsigned short port = 8090;
    std::string bind = "127.0.0.1";
    std::string data = "wexo-server-data";
    long long tokenTtlSeconds = 3600;
    long long refreshWindowSeconds = 7 * 24 * 3600;
    std::string tokens; // empty: tokens-<port>.sqlite in the data folder
    std::string tlsCert;
    std::string tlsKey;
    bool control = false;
    std::string controlSecretFile; // first line: the secret that opens /control
    std::string controlSecret;     // or the secret itself, which shows in the process list
    int maxConnections = 512;
    int maxConnectionsPerAddress = 64;
    int idleSeconds = 60;
    bool generateOnly = false;
    int productsLimit = 50;
    int threads = 4;
    int signInAttempts = 5; // failed sign-ins a minute, per account and per client address
    // Where the server's clock starts (--today); unset, the machine's clock.
    std::optional<std::chrono::system_clock::time_point> today;
};

// Fills options from the command line; on a problem, answers its text (the usage on --help).
std::optional<std::string> parseOptions(const std::vector<std::string>& args, Options& out, bool& helpAsked);
const char* usage();

} // namespace wexo::server
