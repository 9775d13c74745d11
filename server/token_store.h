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
    // An expired token stays refreshable for `refreshWindow` after its expiry, then it is refused.
    explicit TokenStore(std::chrono::seconds ttl,
                        std::chrono::seconds refreshWindow = std::chrono::hours(24 * 7));
    ~TokenStore();

    // Loads the tokens kept in `file` and writes every later change through to it. A file that
    // cannot be read leaves the store empty; the answer then says what happened.
    std::optional<std::string> keepIn(const std::filesystem::path& file);

    IssuedToken issue(const Grant& grant);
    // Known, live (neither revoked nor refreshed) and not yet expired.
    std::optional<Grant> valid(const std::string& token) const;
    // A new token for a live one, expired or not but within the refresh window; the old one is
    // retired at once, so a token can be refreshed only once.
    std::optional<IssuedToken> refresh(const std::string& token);
    // Ends the token and every token refreshed from it, directly or not. False when unknown.
    bool revoke(const std::string& token);
    // Makes every token issued so far expired, as if its time had passed.
    void expireAll();

private:
    struct Entry {
        Grant grant;
        std::chrono::system_clock::time_point expire;
        bool revoked = false;
        bool retired = false;
        std::string family; // digest of the sign-in's token that the chain of refreshes began with
    };
    // With both mutexes held.
    IssuedToken issueLocked(const Grant& grant, const std::string& family);
    void forgetStale(std::chrono::system_clock::time_point now);
    // With mFileMutex held. A failed write is reported; the memory stays right until a restart.
    void writeThrough(const std::function<void(TokenFile&)>& change);

    std::chrono::seconds mTtl;
    std::chrono::seconds mRefreshWindow;
    // Every change takes it before mMutex, so that the file sees the changes in the order the
    // memory did, while lookups, which take mMutex only, never wait for the disk.
    std::mutex mFileMutex;
    std::unique_ptr<TokenFile> mFile;
    mutable std::mutex mMutex;
    std::map<std::string, Entry> mTokens; // by digest
    std::size_t mIssuedSincePrune = 0;
};

} // namespace wexo::server
