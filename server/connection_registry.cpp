#include "connection_registry.h"

namespace wexo::server {

namespace {
// An IPv4 client seen through an IPv6 socket counts as that IPv4 address.
boost::asio::ip::address plain(const boost::asio::ip::address& a) {
    if (a.is_v6() && a.to_v6().is_v4_mapped())
        return boost::asio::ip::make_address_v4(boost::asio::ip::v4_mapped, a.to_v6());
    return a;
}
} // namespace

ConnectionRegistry::ConnectionRegistry(Limits limits)
    : m_limits(limits) {}

std::optional<ConnectionRegistry::Id> ConnectionRegistry::admit(const boost::asio::ip::address& address,
                                                                Evict evict) {
    const auto from = plain(address);
    Evict victimEvict;
    Id id = 0;
    {
        const std::lock_guard lock(m_mutex);
        const auto count = m_perAddress.find(from);
        const bool addressFull = count != m_perAddress.end() && count->second >= m_limits.perAddress;
        // Evicting one of the same address frees a place under both caps at once.
        std::optional<Id> victim;
        if (addressFull)
            victim = oldestIdle(&from);
        else if (m_entries.size() >= m_limits.total)
            victim = oldestIdle(nullptr);
        if ((addressFull || m_entries.size() >= m_limits.total) && !victim)
            return std::nullopt;
        if (victim) {
            const auto it = m_entries.find(*victim);
            victimEvict = std::move(it->second.evict);
            forget(it);
        }
        id = ++m_next;
        m_idle.push_back(id);
        m_entries.emplace(id, Entry{from, std::move(evict), true, std::prev(m_idle.end())});
        ++m_perAddress[from];
    }
    if (victimEvict)
        victimEvict();
    return id;
}

bool ConnectionRegistry::busy(Id id) {
    const std::lock_guard lock(m_mutex);
    const auto it = m_entries.find(id);
    if (it == m_entries.end())
        return false;
    if (it->second.idle) {
        m_idle.erase(it->second.idlePlace);
        it->second.idle = false;
    }
    return true;
}

void ConnectionRegistry::idle(Id id) {
    const std::lock_guard lock(m_mutex);
    const auto it = m_entries.find(id);
    if (it == m_entries.end() || it->second.idle)
        return;
    m_idle.push_back(id);
    it->second.idlePlace = std::prev(m_idle.end());
    it->second.idle = true;
}

void ConnectionRegistry::leave(Id id) {
    const std::lock_guard lock(m_mutex);
    const auto it = m_entries.find(id);
    if (it != m_entries.end())
        forget(it);
}

std::optional<ConnectionRegistry::Id>
ConnectionRegistry::oldestIdle(const boost::asio::ip::address* from) const {
    for (const Id id : m_idle)
        if (!from || m_entries.at(id).from == *from)
            return id;
    return std::nullopt;
}

void ConnectionRegistry::forget(std::unordered_map<Id, Entry>::iterator it) {
    if (it->second.idle)
        m_idle.erase(it->second.idlePlace);
    const auto count = m_perAddress.find(it->second.from);
    if (--count->second == 0)
        m_perAddress.erase(count);
    m_entries.erase(it);
}

} // namespace wexo::server
