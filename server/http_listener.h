#pragma once

#include "connection_registry.h"
#include "control_secret.h"
#include "fault_injection.h"
#include "hashing_pool.h"
#include "router.h"
#include "token_store.h"

#include <boost/asio/awaitable.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <chrono>
#include <memory>

namespace wexo::server {

struct Services {
    Router& router;
    FaultControl& faults;
    TokenStore& tokens;
    ConnectionRegistry& connections;
    std::chrono::seconds idle{60}; // how long an open connection may wait for its next request
    bool controlEnabled = false;
    const ControlSecret* controlSecret = nullptr; // set when controlEnabled
    boost::asio::ssl::context* tls = nullptr;     // plain HTTP when null
    HashingPool* hashing = nullptr;               // where sign-ins are answered; on the I/O thread when null
};

// Accepts connections and serves HTTP/1.1 with keep-alive, one coroutine per connection, within the
// caps of the connection registry.
class HttpListener {
public:
    HttpListener(boost::asio::io_context& io, Services services);

    // Binds and listens with the system's largest backlog; answers the endpoint actually bound.
    boost::asio::ip::tcp::endpoint listen(const boost::asio::ip::address& address, unsigned short port);
    void start();
    void stop();

private:
    boost::asio::awaitable<void> acceptLoop();

    boost::asio::io_context& mIo;
    Services mServices;
    boost::asio::ip::tcp::acceptor mAcceptor;
};

} // namespace wexo::server
