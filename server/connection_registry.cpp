/*
 * Tracks open connections in three structures that change together under one mutex: the entries by
 * id, a count per address and a list of idle ids. admit enters a connection as idle, busy and idle
 * move it out of that list and back, and leave or an eviction removes it through forget. Ids come
 * from a rising counter, so a late call for an evicted connection finds no entry and changes
 * nothing.
 */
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
    : mLimits(limits) {}

std::optional<ConnectionRegistry::Id> ConnectionRegistry::admit(const boost::asio::ip::address& address,
                                                                Evict evict) {
    const auto from = plain(address);
    Evict victimEvict;
    Id id = 0;
    {
        const std::lock_guard lock(mMutex);
        const auto count = mPerAddress.find(from);
        const bool addressFull = count != mPerAddress.end() && count->second >= mLimits.perAddress;
        // Evicting one of the same address frees a place under both caps at once.
        std::optional<Id> victim;
        if (addressFull)
            victim = oldestIdle(&from);
        else if (mEntries.size() >= mLimits.total)
            victim = oldestIdle(nullptr);
        if ((addressFull || mEntries.size() >= mLimits.total) && !victim)
            return std::nullopt;
        if (victim) {
            const auto it = mEntries.find(*victim);
            // Taken out first, because forget destroys the entry that holds it.
            victimEvict = std::move(it->second.evict);
            forget(it);
        }
        id = ++mNext;
        mIdle.push_back(id);
        mEntries.emplace(id, Entry{from, std::move(evict), true, std::prev(mIdle.end())});
        ++mPerAddress[from];
    }
    // mMutex is not recursive, so a callback that led back to leave while the lock was held would
    // deadlock.
    if (victimEvict)
        victimEvict();
    return id;
}

bool ConnectionRegistry::busy(Id id) {
    const std::lock_guard lock(mMutex);
    const auto it = mEntries.find(id);
    if (it == mEntries.end())
        return false;
    // idlePlace is valid only while idle is set; the flag keeps a second call from erasing through
    // a dead iterator.
    if (it->second.idle) {
        mIdle.erase(it->second.idlePlace);
        it->second.idle = false;
    }
    return true;
}

void ConnectionRegistry::idle(Id id) {
    const std::lock_guard lock(mMutex);
    const auto it = mEntries.find(id);
    if (it == mEntries.end() || it->second.idle)
        return;
    mIdle.push_back(id);
    it->second.idlePlace = std::prev(mIdle.end());
    it->second.idle = true;
}

void ConnectionRegistry::leave(Id id) {
    const std::lock_guard lock(mMutex);
    const auto it = mEntries.find(id);
    if (it != mEntries.end())
        forget(it);
}

std::optional<ConnectionRegistry::Id>
ConnectionRegistry::oldestIdle(const boost::asio::ip::address* from) const {
    for (const Id id : mIdle)
        if (!from || mEntries.at(id).from == *from)
            return id;
    return std::nullopt;
}

void ConnectionRegistry::forget(std::unordered_map<Id, Entry>::iterator it) {
    if (it->second.idle)
        mIdle.erase(it->second.idlePlace);
    // Present for sure, as admit counted this address when it made the entry. Zero counts are
    // dropped, so the map holds only addresses with open connections.
    const auto count = mPerAddress.find(it->second.from);
    if (--count->second == 0)
        mPerAddress.erase(count);
    mEntries.erase(it);
}

} // namespace wexo::server
