#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace wexo::server {

// Counts sign-in attempts per account (company and registration) and per client address, so that
// guessing passwords costs minutes instead of milliseconds. An attempt counts from the moment it
// is admitted, so that a burst of parallel guesses cannot all slip in before the first one fails;
// a success wipes the account's and the address's counts.
class SignInThrottle {
public:
    using Clock = std::chrono::steady_clock;

    struct Limits {
        int attempts = 5; // allowed within the window, per account and per address
        std::chrono::seconds window{60};
        std::size_t maxKeys = 20000; // per kind; the oldest are forgotten first
    };

    explicit SignInThrottle(Limits limits);

    // Nothing when the attempt may go on (it is then counted); otherwise how long to wait, in
    // whole seconds. An empty account counts against the address only.
    std::optional<std::chrono::seconds> admit(const std::string& account, const std::string& address,
                                              Clock::time_point now = Clock::now());
    void succeeded(const std::string& account, const std::string& address);

    // Accounts and addresses currently remembered.
    std::size_t keys() const;

private:
    using Attempts = std::deque<Clock::time_point>; // oldest first, at most `attempts` long
    using Table = std::unordered_map<std::string, Attempts>;

    std::optional<Clock::duration> waitFor(Table& table, const std::string& key, Clock::time_point now);
    void record(Table& table, const std::string& key, Clock::time_point now);
    void sweep(Table& table, Clock::time_point now);

    Limits mLimits;
    mutable std::mutex mMutex;
    Table mAccounts;
    Table mAddresses;
    Clock::time_point mNextSweep;
};

} // namespace wexo::server
