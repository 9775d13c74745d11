#include "wire_writer.h"

#include <boost/beast/http/status.hpp>

namespace wexo::server {

Wire writeReply(const Reply& reply, const FaultRule* rule, bool keepAlive) {
    unsigned status = reply.status;
    std::string type;
    Wire wire;
    if (rule && rule->notJson && !rule->status) {
        status = 200;
        type = "text/html; charset=utf-8";
        wire.body = "<html><body><h1>Servi\xc3\xa7o indispon\xc3\xadvel</h1></body></html>";
    } else if (reply.json) {
        nlohmann::json value = *reply.json;
        if (rule && rule->wrongTypes)
            breakTypes(value);
        if (rule && rule->badMonth)
            addBadMonth(value);
        type = "application/json; charset=utf-8";
        wire.body = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } else {
        type = "text/plain; charset=utf-8";
        wire.body = reply.text;
    }
    if (rule && rule->latin1) {
        wire.body = toLatin1(wire.body);
        type = type.substr(0, type.find(';'));
    }

    std::string_view reason =
        boost::beast::http::obsolete_reason(static_cast<boost::beast::http::status>(status));
    if (!reason.empty() && reason.front() == '<')
        reason = {};
    wire.head = "HTTP/1.1 " + std::to_string(status) + " " + std::string(reason) + "\r\n" +
                "Server: wexo-server\r\n" + "Content-Type: " + type + "\r\n" +
                "Content-Length: " + std::to_string(wire.body.size()) + "\r\n";
    for (const auto& [name, value] : reply.headers)
        wire.head += name + ": " + value + "\r\n";
    wire.head += std::string("Connection: ") + (keepAlive ? "keep-alive" : "close") + "\r\n\r\n";
    return wire;
}

} // namespace wexo::server
