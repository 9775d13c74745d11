#include "http_listener.h"

#include "control_endpoint.h"
#include "transfer_framing.h"
#include "wire_writer.h"

#include <array>
#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <optional>
#include <type_traits>
#include <vector>

namespace wexo::server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
constexpr auto tuple = asio::as_tuple(asio::use_awaitable);

namespace {

constexpr auto kWriteLimit = std::chrono::seconds(120);
// The rest of a request once its first byte came, and a TLS handshake at most.
constexpr auto kRequestLimit = std::chrono::seconds(30);
// All the time a connection turned away gets.
constexpr auto kRefusalLimit = std::chrono::seconds(2);
constexpr std::size_t kFirstRead = 4096;

bool isLoopback(const asio::ip::address& a) {
    if (a.is_v6() && a.to_v6().is_v4_mapped())
        return asio::ip::make_address_v4(asio::ip::v4_mapped, a.to_v6()).is_loopback();
    return a.is_loopback();
}

Request toRequest(const http::request<http::string_body>& msg) {
    Request r;
    r.method = std::string(msg.method_string());
    const std::string_view target = msg.target();
    r.path = std::string(target.substr(0, target.find('?')));
    for (const auto& field : msg) {
        std::string name(field.name_string());
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        r.headers[name] = std::string(field.value());
    }
    r.body = msg.body();
    return r;
}

// The answer to a request whose body the server will not read, if it is one.
std::optional<Reply> framingRefusal(const http::request<http::string_body>& msg) {
    std::vector<std::string_view> codings;
    for (const auto& field : msg)
        if (field.name() == http::field::transfer_encoding)
            codings.push_back(field.value());
    switch (judgeFraming(codings, msg.version())) {
    case Framing::asDeclared:
        return std::nullopt;
    case Framing::faulty:
        return Reply::ofText(400, "Requisição HTTP malformada: Transfer-Encoding inválido.");
    case Framing::unsupported:
        return Reply::ofText(501, "Transfer-Encoding não suportado: use só chunked.");
    }
    return std::nullopt;
}

template <class Stream> asio::awaitable<bool> send(Stream& stream, std::string_view bytes) {
    beast::get_lowest_layer(stream).expires_after(kWriteLimit);
    auto [ec, n] = co_await asio::async_write(stream, asio::buffer(bytes.data(), bytes.size()), tuple);
    (void)n;
    co_return !ec;
}

// The address as the throttle counts it: an IPv4 client on a dual-stack socket as plain IPv4.
std::string addressText(const asio::ip::address& a) {
    if (a.is_v6() && a.to_v6().is_v4_mapped())
        return asio::ip::make_address_v4(asio::ip::v4_mapped, a.to_v6()).to_string();
    return a.to_string();
}

// The router's answer. A sign-in is answered on the hashing pool, and the connection's coroutine
// resumes on its own strand afterwards.
asio::awaitable<Reply> routed(const Request& request, Services& services) {
    if (!services.hashing || !Router::isSignIn(request))
        co_return services.router.handle(request);
    Router& router = services.router;
    co_return co_await asio::co_spawn(
        services.hashing->executor(),
        [&router, &request]() -> asio::awaitable<Reply> { co_return router.handle(request); },
        asio::use_awaitable);
}

// Answers one request; false when the connection must end.
template <class Stream>
asio::awaitable<bool> answer(Stream& stream, Request request, bool keepAlive, const tcp::endpoint& peer,
                             Services& services) {
    request.peer = addressText(peer.address());
    if (services.controlEnabled && isControlPath(request.path)) {
        const Reply reply =
            isLoopback(peer.address())
                ? handleControl(request, *services.controlSecret, services.faults, services.tokens)
                : Reply::ofText(403, "O controle só atende pelo endereço de loopback.");
        const Wire wire = writeReply(reply, nullptr, keepAlive);
        const std::string bytes = wire.head + wire.body;
        co_return co_await send(stream, bytes) && keepAlive;
    }

    if (services.controlEnabled)
        services.faults.count(Router::routeOf(request.path), request.path);
    const std::optional<FaultRule> rule =
        services.controlEnabled ? services.faults.take(request.path) : std::optional<FaultRule>();
    if (rule && rule->latencyMs > 0) {
        asio::steady_timer timer(co_await asio::this_coro::executor,
                                 std::chrono::milliseconds(rule->latencyMs));
        co_await timer.async_wait(tuple);
    }

    Reply reply;
    if (rule && rule->status) {
        reply = Reply::ofText(*rule->status, rule->body);
    } else {
        try {
            reply = co_await routed(request, services);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "wexo-server: erro ao atender %s %s: %s\n", request.method.c_str(),
                         Router::routeOf(request.path).c_str(), e.what());
            reply = Reply::ofText(500, "Erro interno do servidor.");
        }
    }
    const Wire wire = writeReply(reply, rule ? &*rule : nullptr, keepAlive);

    if (rule && rule->dropMidBody) {
        // The promised length never arrives: the client sees the connection end mid-body.
        const std::string bytes = wire.head + wire.body.substr(0, wire.body.size() / 2);
        co_await send(stream, bytes);
        // An abortive close (RST), as when a peer or a proxy dies: a plain close would let some
        // clients take the short body for a whole one.
        beast::error_code ignored;
        auto& socket = beast::get_lowest_layer(stream).socket();
        socket.set_option(asio::socket_base::linger(true, 0), ignored);
        socket.close(ignored);
        co_return false;
    }
    if (rule && rule->trickleMs > 0) {
        if (!co_await send(stream, wire.head))
            co_return false;
        asio::steady_timer timer(co_await asio::this_coro::executor);
        const auto piece = static_cast<std::size_t>(rule->trickleBytes);
        for (std::size_t at = 0; at < wire.body.size(); at += piece) {
            timer.expires_after(std::chrono::milliseconds(rule->trickleMs));
            co_await timer.async_wait(tuple);
            if (!co_await send(stream, std::string_view(wire.body).substr(at, piece)))
                co_return false;
        }
        co_return keepAlive;
    }
    const std::string bytes = wire.head + wire.body;
    co_return co_await send(stream, bytes) && keepAlive;
}

// Reads and throws away whatever the client still sends, until it closes or the stream's limit ends it.
template <class Stream> asio::awaitable<void> drain(Stream& stream) {
    std::array<char, 4096> sink;
    for (;;) {
        auto [ec, n] = co_await stream.async_read_some(asio::buffer(sink), tuple);
        (void)n;
        if (ec)
            break;
    }
}

// Answers a request the connection cannot go on after, then ends it. The bytes still coming are
// taken in and dropped: a close with unread bytes would reset the connection, and the reset could
// destroy the answer before the client reads it.
template <class Stream> asio::awaitable<void> answerAndHangUp(Stream& stream, const Reply& reply) {
    const Wire wire = writeReply(reply, nullptr, false);
    const std::string bytes = wire.head + wire.body;
    if (!co_await send(stream, bytes))
        co_return;
    beast::error_code ignored;
    if constexpr (std::is_same_v<Stream, beast::tcp_stream>)
        stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
    beast::get_lowest_layer(stream).expires_after(kRefusalLimit);
    co_await drain(stream);
}

// Lets an admission on another strand hang a connection up. Touched only on the connection's strand.
struct Hangup {
    beast::tcp_stream* stream = nullptr; // while its session runs
    bool asked = false;

    void hangUp() {
        asked = true;
        if (stream)
            stream->cancel();
    }
};

// An admitted connection's place in the registry, held until its session ends however it ends.
class Place {
public:
    Place(ConnectionRegistry& registry, ConnectionRegistry::Id id, std::shared_ptr<Hangup> hangup)
        : mRegistry(registry)
        , mId(id)
        , mHangup(std::move(hangup)) {}
    ~Place() { leave(); }
    Place(const Place&) = delete;
    Place& operator=(const Place&) = delete;

    void attach(beast::tcp_stream& stream) { mHangup->stream = &stream; }
    bool evicted() const { return mHangup->asked; }
    void idle() { mRegistry.idle(mId); }
    // False when it was evicted: the connection must end.
    bool busy() { return !mHangup->asked && mRegistry.busy(mId); }
    void leave() {
        mHangup->stream = nullptr;
        mRegistry.leave(mId);
    }

private:
    ConnectionRegistry& mRegistry;
    const ConnectionRegistry::Id mId;
    std::shared_ptr<Hangup> mHangup;
};

template <class Stream>
asio::awaitable<void> serve(Stream& stream, tcp::endpoint peer, Services& services, Place& place) {
    beast::flat_buffer buffer;
    for (;;) {
        if (buffer.size() == 0) {
            // Idle until the next request's first byte; meanwhile a newcomer may take its place.
            place.idle();
            if (place.evicted())
                co_return;
            beast::get_lowest_layer(stream).expires_after(services.idle);
            auto [ec, n] = co_await stream.async_read_some(buffer.prepare(kFirstRead), tuple);
            if (ec)
                co_return;
            buffer.commit(n);
        }
        if (!place.busy())
            co_return;
        http::request_parser<http::string_body> parser;
        parser.header_limit(16 * 1024);
        parser.body_limit(1024 * 1024);
        beast::get_lowest_layer(stream).expires_after(kRequestLimit);
        // The head first: how its body is framed is judged before a byte of the body is read.
        auto [headEc, headN] = co_await http::async_read_header(stream, buffer, parser, tuple);
        (void)headN;
        beast::error_code ec = headEc;
        if (!ec) {
            if (const auto refusal = framingRefusal(parser.get())) {
                // Whatever follows the head may be another request in disguise: it is never parsed.
                co_await answerAndHangUp(stream, *refusal);
                co_return;
            }
            auto [bodyEc, bodyN] = co_await http::async_read(stream, buffer, parser, tuple);
            (void)bodyN;
            ec = bodyEc;
        }
        if (ec == http::error::end_of_stream || ec == asio::error::eof || ec == beast::error::timeout ||
            ec == asio::error::connection_reset || ec == asio::error::operation_aborted)
            co_return;
        if (ec) {
            // Content-Length beside Transfer-Encoding lands here too, as the parser refuses it.
            const bool tooBig = ec == http::error::body_limit || ec == http::error::header_limit;
            const Reply reply = Reply::ofText(tooBig ? 413 : 400, tooBig ? "Requisição grande demais."
                                                                         : "Requisição HTTP malformada.");
            co_await answerAndHangUp(stream, reply);
            co_return;
        }
        const Request request = toRequest(parser.get());
        const bool keepAlive = parser.get().keep_alive();
        if (!co_await answer(stream, request, keepAlive, peer, services))
            co_return;
    }
}

// Tells a connection beyond the caps, with nothing idle to give way, to come back later.
template <class Stream> asio::awaitable<bool> refuse(Stream& stream) {
    const Wire wire =
        writeReply(Reply::ofText(503, "Servidor ocupado. Tente novamente em instantes."), nullptr, false);
    // Retry-After goes before the blank line that ends the head.
    const std::string bytes =
        wire.head.substr(0, wire.head.size() - 2) + "Retry-After: 5\r\n\r\n" + wire.body;
    beast::get_lowest_layer(stream).expires_after(kRefusalLimit);
    auto [ec, n] = co_await asio::async_write(stream, asio::buffer(bytes), tuple);
    (void)n;
    co_return !ec;
}

asio::awaitable<void> plainSession(tcp::socket socket, tcp::endpoint peer, std::unique_ptr<Place> place,
                                   Services& services) {
    beast::tcp_stream stream(std::move(socket));
    beast::error_code ignored;
    if (place) {
        place->attach(stream);
        co_await serve(stream, peer, services, *place);
        // Out of the registry before the close, so that whoever sees the close finds its place free.
        place->leave();
    } else if (co_await refuse(stream)) {
        // Takes in what the client sent before closing: a close with unread bytes would reset the
        // connection, and the reset could destroy the answer before the client reads it.
        stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
        co_await drain(stream);
    }
    if (stream.socket().is_open()) {
        stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
        stream.socket().close(ignored);
    }
}

asio::awaitable<void> tlsSession(tcp::socket socket, tcp::endpoint peer, std::unique_ptr<Place> place,
                                 Services& services) {
    beast::ssl_stream<beast::tcp_stream> stream(std::move(socket), *services.tls);
    if (place)
        place->attach(beast::get_lowest_layer(stream));
    // Until the handshake is done the connection counts as idle, as one waiting for its first request.
    beast::get_lowest_layer(stream).expires_after(
        place ? std::min<std::chrono::steady_clock::duration>(services.idle, kRequestLimit) : kRefusalLimit);
    auto [ec] = co_await stream.async_handshake(asio::ssl::stream_base::server, tuple);
    if (!ec) {
        if (place) {
            co_await serve(stream, peer, services, *place);
            place->leave();
        } else {
            co_await refuse(stream);
        }
        if (beast::get_lowest_layer(stream).socket().is_open()) {
            beast::get_lowest_layer(stream).expires_after(place ? std::chrono::seconds(5) : kRefusalLimit);
            co_await stream.async_shutdown(tuple);
        }
    }
    if (place)
        place->leave();
    beast::error_code ignored;
    beast::get_lowest_layer(stream).socket().close(ignored);
}

} // namespace

HttpListener::HttpListener(asio::io_context& io, Services services)
    : mIo(io)
    , mServices(services)
    , mAcceptor(io) {}

tcp::endpoint HttpListener::listen(const asio::ip::address& address, unsigned short port) {
    const tcp::endpoint endpoint(address, port);
    mAcceptor.open(endpoint.protocol());
    mAcceptor.set_option(asio::socket_base::reuse_address(true));
    mAcceptor.bind(endpoint);
    mAcceptor.listen(asio::socket_base::max_listen_connections);
    return mAcceptor.local_endpoint();
}

asio::awaitable<void> HttpListener::acceptLoop() {
    for (;;) {
        // Each connection gets a strand: its coroutine and its timeouts never run at once.
        auto [ec, socket] = co_await mAcceptor.async_accept(asio::make_strand(mIo), tuple);
        if (ec == asio::error::operation_aborted || !mAcceptor.is_open())
            co_return;
        if (ec) {
            // Out of descriptors, say: pause instead of spinning.
            asio::steady_timer pause(mIo, std::chrono::milliseconds(50));
            co_await pause.async_wait(tuple);
            continue;
        }
        beast::error_code ignored;
        const tcp::endpoint peer = socket.remote_endpoint(ignored);
        if (ignored)
            continue; // gone already
        socket.set_option(tcp::no_delay(true), ignored);
        const auto executor = socket.get_executor();
        // Admitted here, in the order accepted, so that "oldest" means what it says. The eviction of
        // another connection runs on that connection's strand; none is posted before its session
        // started, since its session was spawned before this admission.
        auto hangup = std::make_shared<Hangup>();
        const auto id = mServices.connections.admit(
            peer.address(), [executor, hangup] { asio::post(executor, [hangup] { hangup->hangUp(); }); });
        auto place = id ? std::make_unique<Place>(mServices.connections, *id, std::move(hangup)) : nullptr;
        auto session = mServices.tls ? tlsSession(std::move(socket), peer, std::move(place), mServices)
                                     : plainSession(std::move(socket), peer, std::move(place), mServices);
        asio::co_spawn(executor, std::move(session), [](std::exception_ptr) {});
    }
}

void HttpListener::start() {
    asio::co_spawn(mAcceptor.get_executor(), acceptLoop(), [](std::exception_ptr) {});
}

void HttpListener::stop() {
    beast::error_code ignored;
    mAcceptor.close(ignored);
}

} // namespace wexo::server
