#include "token_store.h"

#include "password_hash.h"
#include "server_clock.h"
#include "token_file.h"
#include "wire_time.h"

#include <cstdio>
#include <vector>

namespace wexo::server {

namespace {
using Clock = std::chrono::system_clock;

std::int64_t unixSeconds(Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}
} // namespace

TokenStore::TokenStore(std::chrono::seconds ttl, std::chrono::seconds refreshWindow)
    : mTtl(ttl)
    , mRefreshWindow(refreshWindow) {}

TokenStore::~TokenStore() = default;

std::optional<std::string> TokenStore::keepIn(const std::filesystem::path& file) {
    std::vector<TokenFile::Row> rows;
    std::string notice;
    std::lock_guard fileLock(mFileMutex);
    mFile = TokenFile::open(file, unixSeconds(ServerClock::now() - mRefreshWindow), rows, notice);
    std::lock_guard lock(mMutex);
    mTokens.clear();
    for (auto& row : rows)
        mTokens[std::move(row.digest)] =
            Entry{std::move(row.grant), Clock::time_point(std::chrono::seconds(row.expire)), row.revoked,
                  row.retired, std::move(row.family)};
    return notice.empty() ? std::nullopt : std::optional(notice);
}

IssuedToken TokenStore::issue(const Grant& grant) {
    std::lock_guard fileLock(mFileMutex);
    return issueLocked(grant, {});
}

IssuedToken TokenStore::issueLocked(const Grant& grant, const std::string& family) {
    const auto now = ServerClock::now();
    // Whole seconds, so the stored instant and the "expire" text agree.
    const auto expire = std::chrono::time_point_cast<std::chrono::seconds>(now) + mTtl;
    IssuedToken out{randomHex(32), isoWithOffset(Clock::to_time_t(expire))};
    const std::string digest = sha256Hex(out.token);
    const std::string chain = family.empty() ? digest : family;
    bool pruned = false;
    {
        std::lock_guard lock(mMutex);
        if (++mIssuedSincePrune >= 1024) {
            forgetStale(now);
            pruned = true;
        }
        mTokens[digest] = Entry{grant, expire, false, false, chain};
    }
    writeThrough([&](TokenFile& f) {
        if (pruned)
            f.forgetStale(unixSeconds(now - mRefreshWindow));
        f.put({digest, grant, unixSeconds(expire), false, false, chain});
    });
    return out;
}

std::optional<Grant> TokenStore::valid(const std::string& token) const {
    const std::string digest = sha256Hex(token);
    std::lock_guard lock(mMutex);
    const auto it = mTokens.find(digest);
    if (it == mTokens.end() || it->second.revoked || it->second.retired ||
        ServerClock::now() >= it->second.expire)
        return std::nullopt;
    return it->second.grant;
}

std::optional<IssuedToken> TokenStore::refresh(const std::string& token) {
    const std::string digest = sha256Hex(token);
    // Held from the check to the new token, so that two refreshes of one token cannot both pass.
    std::lock_guard fileLock(mFileMutex);
    Grant grant;
    std::string family;
    {
        std::lock_guard lock(mMutex);
        const auto it = mTokens.find(digest);
        if (it == mTokens.end() || it->second.revoked || it->second.retired ||
            it->second.expire + mRefreshWindow < ServerClock::now())
            return std::nullopt;
        it->second.retired = true;
        grant = it->second.grant;
        family = it->second.family;
    }
    writeThrough([&](TokenFile& f) { f.retire(digest); });
    return issueLocked(grant, family);
}

bool TokenStore::revoke(const std::string& token) {
    const std::string digest = sha256Hex(token);
    std::lock_guard fileLock(mFileMutex);
    std::string family;
    {
        std::lock_guard lock(mMutex);
        const auto it = mTokens.find(digest);
        if (it == mTokens.end())
            return false;
        // The older tokens of the chain are retired already: ending the whole chain ends exactly
        // this token and those refreshed from it.
        family = it->second.family;
        for (auto& t : mTokens)
            if (t.second.family == family)
                t.second.revoked = true;
    }
    writeThrough([&](TokenFile& f) { f.revokeFamily(family); });
    return true;
}

void TokenStore::expireAll() {
    // Whole seconds, as the file keeps them.
    const auto past =
        std::chrono::time_point_cast<std::chrono::seconds>(ServerClock::now()) - std::chrono::seconds(1);
    std::lock_guard fileLock(mFileMutex);
    {
        std::lock_guard lock(mMutex);
        for (auto& t : mTokens)
            if (t.second.expire > past)
                t.second.expire = past;
    }
    writeThrough([&](TokenFile& f) { f.expireAt(unixSeconds(past)); });
}

void TokenStore::forgetStale(Clock::time_point now) {
    mIssuedSincePrune = 0;
    for (auto it = mTokens.begin(); it != mTokens.end();) {
        // A retired token stays while its window lasts: its chain can still be revoked through it.
        if (it->second.revoked || it->second.expire + mRefreshWindow < now)
            it = mTokens.erase(it);
        else
            ++it;
    }
}

void TokenStore::writeThrough(const std::function<void(TokenFile&)>& change) {
    if (!mFile)
        return;
    try {
        change(*mFile);
    } catch (const SqlError& e) {
        std::fprintf(stderr, "wexo-server: não foi possível gravar no arquivo de tokens: %s\n", e.what());
    }
}

} // namespace wexo::server
