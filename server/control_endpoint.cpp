/*
 * Answers the control paths in a fixed order: the secret is checked first, so a refused request
 * learns nothing about which paths exist, then the exact path and method are matched in turn. The
 * branches read or change the fault rules, counters and tokens passed in by reference. Where one
 * clears rules or counters, the reply is read back after the change.
 */
#include "control_endpoint.h"

namespace wexo::server {

bool isControlPath(std::string_view path) {
    // The slash in the prefix keeps out names that merely start alike: /control/faults matches,
    // /controls does not.
    return path == "/control" || path.rfind("/control/", 0) == 0;
}

Reply handleControl(const Request& r, const ControlSecret& secret, FaultControl& faults, TokenStore& tokens) {
    if (!secret.admits(r.header(kControlHeader)))
        return Reply::ofText(403, "Segredo de controle ausente ou inválido.");
    const std::string& p = r.path;
    const std::string& m = r.method;
    if (p == "/control" && m == "GET")
        return Reply::ofJson({{"faults", faults.rules()}, {"counters", faults.counters()}});
    if (p == "/control" && m == "DELETE") {
        faults.clear();
        faults.resetCounters();
        return Reply::ofJson({{"faults", faults.rules()}, {"counters", faults.counters()}});
    }
    if (p == "/control/faults" && m == "GET")
        return Reply::ofJson(faults.rules());
    if (p == "/control/faults" && m == "POST") {
        // With exceptions off, malformed JSON yields a discarded value; problem then stays empty
        // and the generic text is sent.
        const auto body = nlohmann::json::parse(r.body, nullptr, false);
        std::string problem;
        auto rule = body.is_discarded() ? std::nullopt : FaultRule::fromJson(body, problem);
        if (!rule)
            return Reply::ofText(400, problem.empty() ? "Corpo JSON inválido." : problem);
        const auto id = faults.add(std::move(*rule));
        return Reply::ofJson({{"id", id}});
    }
    if (p == "/control/faults" && m == "DELETE") {
        faults.clear();
        return Reply::ofJson(faults.rules());
    }
    if (p == "/control/counters" && m == "GET")
        return Reply::ofJson(faults.counters());
    if (p == "/control/counters" && m == "DELETE") {
        faults.resetCounters();
        return Reply::ofJson(faults.counters());
    }
    if (p == "/control/tokens/expire" && m == "POST") {
        tokens.expireAll();
        return Reply::ofJson({{"expired", true}});
    }
    // A known path with the wrong method ends here too.
    return Reply::ofText(404, "Controle desconhecido.");
}

} // namespace wexo::server
