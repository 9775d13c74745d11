/*
 * Limits attempts with a sliding window of times kept per account and per address. Both tables
 * share one mutex, taken by the public methods; the private helpers rely on it being held already.
 * Old keys leave through periodic sweeps and, beyond maxKeys, by eviction.
 */
#include "sign_in_throttle.h"

#include <algorithm>

namespace wexo::server {

SignInThrottle::SignInThrottle(Limits limits)
    : mLimits(limits)
    , mNextSweep(Clock::now() + limits.window) {}

std::optional<std::chrono::seconds> SignInThrottle::admit(const std::string& account,
                                                          const std::string& address, Clock::time_point now) {
    std::lock_guard lock(mMutex);
    if (now >= mNextSweep) {
        sweep(mAccounts, now);
        sweep(mAddresses, now);
        mNextSweep = now + mLimits.window;
    }
    // Both tables are consulted before either records, so a refused attempt is not counted and
    // does not lengthen the wait. The longer wait wins.
    std::optional<Clock::duration> wait = waitFor(mAddresses, address, now);
    if (!account.empty())
        if (const auto forAccount = waitFor(mAccounts, account, now))
            wait = std::max(wait.value_or(Clock::duration::zero()), *forAccount);
    if (wait)
        return std::max(std::chrono::seconds(1), std::chrono::ceil<std::chrono::seconds>(*wait));
    record(mAddresses, address, now);
    if (!account.empty())
        record(mAccounts, account, now);
    return std::nullopt;
}

void SignInThrottle::succeeded(const std::string& account, const std::string& address) {
    std::lock_guard lock(mMutex);
    mAccounts.erase(account);
    mAddresses.erase(address);
}

std::size_t SignInThrottle::keys() const {
    std::lock_guard lock(mMutex);
    return mAccounts.size() + mAddresses.size();
}

// Drops expired times, then waits for the oldest one left: with 5 attempts per 60 s made at 0, 10,
// 20, 30 and 40 s, a call at 45 s gets 15 s.
std::optional<SignInThrottle::Clock::duration> SignInThrottle::waitFor(Table& table, const std::string& key,
                                                                       Clock::time_point now) {
    const auto it = table.find(key);
    if (it == table.end())
        return std::nullopt;
    Attempts& attempts = it->second;
    while (!attempts.empty() && attempts.front() + mLimits.window <= now)
        attempts.pop_front();
    if (attempts.size() < static_cast<std::size_t>(mLimits.attempts))
        return std::nullopt;
    return attempts.front() + mLimits.window - now;
}

void SignInThrottle::record(Table& table, const std::string& key, Clock::time_point now) {
    auto [it, added] = table.try_emplace(key);
    it->second.push_back(now);
    while (it->second.size() > static_cast<std::size_t>(mLimits.attempts))
        it->second.pop_front();
    // Only a new key can make the table grow.
    if (!added || table.size() <= mLimits.maxKeys)
        return;
    sweep(table, now);
    // Still full of recent keys (many addresses at once): the one idle the longest goes.
    while (table.size() > mLimits.maxKeys) {
        // The newest attempt tells how idle a key is. The key just recorded is skipped, or its
        // attempt would go uncounted.
        auto oldest = table.end();
        for (auto i = table.begin(); i != table.end(); ++i)
            if (i->first != key && (oldest == table.end() || i->second.back() < oldest->second.back()))
                oldest = i;
        table.erase(oldest);
    }
}

// Times are in order, so once the last has expired they all have.
void SignInThrottle::sweep(Table& table, Clock::time_point now) {
    std::erase_if(table, [&](const auto& entry) {
        return entry.second.empty() || entry.second.back() + mLimits.window <= now;
    });
}

} // namespace wexo::server
