#include "token_store.h"

#include "password_hash.h"
#include "token_file.h"
#include "wire_time.h"

#include <cstdio>
#include <vector>

namespace wexo::server {

namespace {
using Clock = std::chrono::system_clock;

// Expired tokens stay refreshable for this long, then they are forgotten.
constexpr auto kRefreshWindow = std::chrono::hours(24 * 7);

std::int64_t unixSeconds(Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}
} // namespace

TokenStore::TokenStore(std::chrono::seconds ttl)
    : m_ttl(ttl) {}

TokenStore::~TokenStore() = default;

std::optional<std::string> TokenStore::keepIn(const std::filesystem::path& file) {
    std::vector<TokenFile::Row> rows;
    std::string notice;
    std::lock_guard fileLock(m_fileMutex);
    m_file = TokenFile::open(file, unixSeconds(Clock::now() - kRefreshWindow), rows, notice);
    std::lock_guard lock(m_mutex);
    m_tokens.clear();
    for (auto& row : rows)
        m_tokens[std::move(row.digest)] =
            Entry{std::move(row.grant), Clock::time_point(std::chrono::seconds(row.expire)), row.revoked};
    return notice.empty() ? std::nullopt : std::optional(notice);
}

IssuedToken TokenStore::issue(const Grant& grant) {
    const auto now = Clock::now();
    // Whole seconds, so the stored instant and the "expire" text agree.
    const auto expire = std::chrono::time_point_cast<std::chrono::seconds>(now) + m_ttl;
    IssuedToken out{randomHex(32), isoWithOffset(Clock::to_time_t(expire))};
    const std::string digest = sha256Hex(out.token);
    std::lock_guard fileLock(m_fileMutex);
    bool pruned = false;
    {
        std::lock_guard lock(m_mutex);
        if (++m_issuedSincePrune >= 1024) {
            forgetStale(now);
            pruned = true;
        }
        m_tokens[digest] = Entry{grant, expire, false};
    }
    writeThrough([&](TokenFile& f) {
        if (pruned)
            f.forgetStale(unixSeconds(now - kRefreshWindow));
        f.put({digest, grant, unixSeconds(expire), false});
    });
    return out;
}

std::optional<Grant> TokenStore::valid(const std::string& token) const {
    const std::string digest = sha256Hex(token);
    std::lock_guard lock(m_mutex);
    const auto it = m_tokens.find(digest);
    if (it == m_tokens.end() || it->second.revoked || Clock::now() >= it->second.expire)
        return std::nullopt;
    return it->second.grant;
}

std::optional<Grant> TokenStore::refreshable(const std::string& token) const {
    const std::string digest = sha256Hex(token);
    std::lock_guard lock(m_mutex);
    const auto it = m_tokens.find(digest);
    if (it == m_tokens.end() || it->second.revoked)
        return std::nullopt;
    return it->second.grant;
}

bool TokenStore::revoke(const std::string& token) {
    const std::string digest = sha256Hex(token);
    std::lock_guard fileLock(m_fileMutex);
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_tokens.find(digest);
        if (it == m_tokens.end())
            return false;
        it->second.revoked = true;
    }
    writeThrough([&](TokenFile& f) { f.revoke(digest); });
    return true;
}

void TokenStore::expireAll() {
    // Whole seconds, as the file keeps them.
    const auto past =
        std::chrono::time_point_cast<std::chrono::seconds>(Clock::now()) - std::chrono::seconds(1);
    std::lock_guard fileLock(m_fileMutex);
    {
        std::lock_guard lock(m_mutex);
        for (auto& t : m_tokens)
            if (t.second.expire > past)
                t.second.expire = past;
    }
    writeThrough([&](TokenFile& f) { f.expireAt(unixSeconds(past)); });
}

void TokenStore::forgetStale(Clock::time_point now) {
    m_issuedSincePrune = 0;
    for (auto it = m_tokens.begin(); it != m_tokens.end();) {
        if (it->second.revoked || it->second.expire + kRefreshWindow < now)
            it = m_tokens.erase(it);
        else
            ++it;
    }
}

void TokenStore::writeThrough(const std::function<void(TokenFile&)>& change) {
    if (!m_file)
        return;
    try {
        change(*m_file);
    } catch (const SqlError& e) {
        std::fprintf(stderr, "wexo-server: não foi possível gravar no arquivo de tokens: %s\n", e.what());
    }
}

} // namespace wexo::server
