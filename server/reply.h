#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace wexo::server {

// What a handler answers. JSON stays a value until it is written, so that injected faults can
// still reshape it.
struct Reply {
    unsigned status = 200;
    std::optional<nlohmann::json> json;
    std::string text;                                         // used when json is empty
    std::vector<std::pair<std::string, std::string>> headers; // besides those every answer has

    static Reply ofJson(nlohmann::json value, unsigned status = 200) {
        Reply r;
        r.status = status;
        r.json = std::move(value);
        return r;
    }
    static Reply ofText(unsigned status, std::string body) {
        Reply r;
        r.status = status;
        r.text = std::move(body);
        return r;
    }
};

} // namespace wexo::server
