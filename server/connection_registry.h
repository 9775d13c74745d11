#pragma once

#include <boost/asio/ip/address.hpp>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace wexo::server {

// The open connections, where each comes from and which of them wait idle for a request. A newcomer
// that finds a cap reached takes the place of the oldest idle connection, so that a flood of idle
// sockets cannot lock real clients out; only when every connection in the way is busy is it turned
// away. Safe to call from any thread.
class ConnectionRegistry {
public:
    struct Limits {
        std::size_t total = 512;
        std::size_t perAddress = 64;
    };
    using Id = std::uint64_t;
    // Ends an evicted connection. Called outside the lock, from the admitting thread: it must hand the
    // work to the connection's own strand.
    using Evict = std::function<void()>;

    explicit ConnectionRegistry(Limits limits);

    // Admits a connection from `from` as idle, evicting whom the caps require; nothing when the caps
    // are reached and nothing in the way is idle.
    std::optional<Id> admit(const boost::asio::ip::address& from, Evict evict);
    // The connection got a request's first byte. False when it was evicted just before: it must end.
    bool busy(Id id);
    // The connection waits for its next request.
    void idle(Id id);
    // The connection ended (a no-op once evicted).
    void leave(Id id);

private:
    struct Entry {
        boost::asio::ip::address from;
        Evict evict;
        bool idle = true;
        std::list<Id>::iterator idlePlace; // in mIdle while idle
    };

    std::optional<Id> oldestIdle(const boost::asio::ip::address* from) const;
    void forget(std::unordered_map<Id, Entry>::iterator it);

    const Limits mLimits;
    std::mutex mMutex;
    std::unordered_map<Id, Entry> mEntries;
    std::map<boost::asio::ip::address, std::size_t> mPerAddress;
    std::list<Id> mIdle; // oldest idle first
    Id mNext = 0;
};

} // namespace wexo::server
