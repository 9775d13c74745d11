#pragma once

#include "fault_injection.h"
#include "reply.h"

#include <string>

namespace wexo::server {

struct Wire {
    std::string head; // status line and headers, ending with the blank line
    std::string body;
};

// Writes the answer as HTTP/1.1 bytes, shaped by the fault rule when there is one.
Wire writeReply(const Reply& reply, const FaultRule* rule, bool keepAlive);

} // namespace wexo::server
