#pragma once

#include "fault_injection.h"
#include "reply.h"
#include "request.h"
#include "token_store.h"

namespace wexo::server {

// Paths under /control: fault switches, request counters and token expiry, for tests.
bool isControlPath(std::string_view path);
Reply handleControl(const Request& request, FaultControl& faults, TokenStore& tokens);

} // namespace wexo::server
