#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wexo::server {

struct Request {
    std::string method;
    std::string path;                           // as sent, without the query
    std::map<std::string, std::string> headers; // names in lower case
    std::string body;
    std::string peer; // the client's address, e.g. "127.0.0.1"

    std::string header(const std::string& lowerName) const {
        const auto it = headers.find(lowerName);
        return it == headers.end() ? std::string() : it->second;
    }
};

// Plain decimal digits only: no sign, no blanks, at most 9 digits.
std::optional<std::int64_t> wholeNumber(std::string_view s);

// The path's segments, percent-decoded; nothing when the path is not well formed.
std::optional<std::vector<std::string>> splitPath(std::string_view path);

} // namespace wexo::server
