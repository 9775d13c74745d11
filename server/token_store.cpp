#include "token_store.h"

#include "password_hash.h"
#include "wire_time.h"

namespace wexo::server {

namespace {
// Expired tokens stay refreshable for this long, then they are forgotten.
constexpr auto kRefreshWindow = std::chrono::hours(24 * 7);
} // namespace

IssuedToken TokenStore::issue(const Grant& grant) {
    const auto now = std::chrono::system_clock::now();
    // Whole seconds, so the stored instant and the "expire" text agree.
    const auto expire = std::chrono::time_point_cast<std::chrono::seconds>(now) + m_ttl;
    IssuedToken out{randomHex(32), isoWithOffset(std::chrono::system_clock::to_time_t(expire))};
    std::lock_guard lock(m_mutex);
    if (++m_issuedSincePrune >= 1024)
        forgetStale(now);
    m_tokens[out.token] = Entry{grant, expire, false};
    return out;
}

std::optional<Grant> TokenStore::valid(const std::string& token) const {
    std::lock_guard lock(m_mutex);
    const auto it = m_tokens.find(token);
    if (it == m_tokens.end() || it->second.revoked || std::chrono::system_clock::now() >= it->second.expire)
        return std::nullopt;
    return it->second.grant;
}

std::optional<Grant> TokenStore::refreshable(const std::string& token) const {
    std::lock_guard lock(m_mutex);
    const auto it = m_tokens.find(token);
    if (it == m_tokens.end() || it->second.revoked)
        return std::nullopt;
    return it->second.grant;
}

bool TokenStore::revoke(const std::string& token) {
    std::lock_guard lock(m_mutex);
    const auto it = m_tokens.find(token);
    if (it == m_tokens.end())
        return false;
    it->second.revoked = true;
    return true;
}

void TokenStore::expireAll() {
    const auto past = std::chrono::system_clock::now() - std::chrono::seconds(1);
    std::lock_guard lock(m_mutex);
    for (auto& t : m_tokens)
        if (t.second.expire > past)
            t.second.expire = past;
}

void TokenStore::forgetStale(std::chrono::system_clock::time_point now) {
    m_issuedSincePrune = 0;
    for (auto it = m_tokens.begin(); it != m_tokens.end();) {
        if (it->second.revoked || it->second.expire + kRefreshWindow < now)
            it = m_tokens.erase(it);
        else
            ++it;
    }
}

} // namespace wexo::server
