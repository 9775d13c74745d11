#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace wexo::server {

class TokenFile;

struct Grant {
    std::string company;
    std::int64_t matr = 0;
};

struct IssuedToken {
    std::string token;
    std::string expire; // ISO-8601 with the local offset
};

// Bearer tokens, known only by the SHA-256 digest of their text. Lookups read a map in memory;
// once given a file (keepIn), every change is written through to it, so that a restarted server
// finds its sessions again.
class TokenStore {
public:
    explicit TokenStore(std::chrono::seconds ttl);
    ~TokenStore();

    // Loads the tokens kept in `file` and writes every later change through to it. A file that
    // cannot be read leaves the store empty; the answer then says what happened.
    std::optional<std::string> keepIn(const std::filesystem::path& file);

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
    // With m_fileMutex held. A failed write is reported; the memory stays right until a restart.
    void writeThrough(const std::function<void(TokenFile&)>& change);

    std::chrono::seconds m_ttl;
    // Every change takes it before m_mutex, so that the file sees the changes in the order the
    // memory did, while lookups, which take m_mutex only, never wait for the disk.
    std::mutex m_fileMutex;
    std::unique_ptr<TokenFile> m_file;
    mutable std::mutex m_mutex;
    std::map<std::string, Entry> m_tokens; // by digest
    std::size_t m_issuedSincePrune = 0;
};

} // namespace wexo::server
