#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace wexo::server {

struct Grant {
    std::string company;
    std::int64_t matr = 0;
};

struct IssuedToken {
    std::string token;
    std::string expire; // ISO-8601 with the local offset
};

// Bearer tokens live in memory only: a restart signs everybody out.
class TokenStore {
public:
    explicit TokenStore(std::chrono::seconds ttl)
        : m_ttl(ttl) {}

    IssuedToken issue(const Grant& grant);
    // Known, unrevoked and not yet expired.
    std::optional<Grant> valid(const std::string& token) const;
    // Known and unrevoked, expired or not: what a refresh accepts.
    std::optional<Grant> refreshable(const std::string& token) const;
    bool revoke(const std::string& token);
    // Makes every token issued so far expired, as if its time had passed.
    void expireAll();

private:
    struct Entry {
        Grant grant;
        std::chrono::system_clock::time_point expire;
        bool revoked = false;
    };
    void forgetStale(std::chrono::system_clock::time_point now);

    std::chrono::seconds m_ttl;
    mutable std::mutex m_mutex;
    std::map<std::string, Entry> m_tokens;
    std::size_t m_issuedSincePrune = 0;
};

} // namespace wexo::server
