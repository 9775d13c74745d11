#pragma once

#include "control_secret.h"
#include "fault_injection.h"
#include "reply.h"
#include "request.h"
#include "token_store.h"

namespace wexo::server {

// The header that carries the control secret.
inline constexpr const char* kControlHeader = "x-wexo-control";

// Paths under /control: fault switches, request counters and token expiry, for tests. Only a request
// with the secret in its X-Wexo-Control header is served.
bool isControlPath(std::string_view path);
Reply handleControl(const Request& request, const ControlSecret& secret, FaultControl& faults,
                    TokenStore& tokens);

} // namespace wexo::server
