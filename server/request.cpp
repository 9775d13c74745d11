#include "request.h"

namespace wexo::server {

namespace {
int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

std::optional<std::int64_t> wholeNumber(std::string_view s) {
    if (s.empty() || s.size() > 9)
        return std::nullopt;
    std::int64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

std::optional<std::vector<std::string>> splitPath(std::string_view path) {
    if (path.empty() || path.front() != '/')
        return std::nullopt;
    std::vector<std::string> out;
    std::size_t start = 1;
    while (true) {
        const std::size_t end = path.find('/', start);
        const std::string_view raw =
            path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        std::string segment;
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '%') {
                segment.push_back(raw[i]);
                continue;
            }
            if (i + 2 >= raw.size())
                return std::nullopt;
            const int hi = hexValue(raw[i + 1]);
            const int lo = hexValue(raw[i + 2]);
            // A decoded slash or NUL would let a segment pose as something else.
            if (hi < 0 || lo < 0 || (hi == 0 && lo == 0) || (hi == 2 && lo == 15))
                return std::nullopt;
            segment.push_back(static_cast<char>(hi * 16 + lo));
            i += 2;
        }
        out.push_back(std::move(segment));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return out;
}

} // namespace wexo::server
