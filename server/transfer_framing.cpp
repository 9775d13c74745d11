/*
 * Splits the Transfer-Encoding fields into one list of lower-case codings and picks the framing
 * from the last coding, the number of `chunked` entries and the HTTP version.
 */
#include "transfer_framing.h"

#include <algorithm>
#include <cctype>

namespace wexo::server {

namespace {
std::string lowerTrimmed(std::string_view s) {
    const auto blank = [](char c) {
        return c == ' ' || c == '\t';
    };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    std::string out(s);
    // The unsigned char parameter matters: std::tolower is undefined for negative values.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}
} // namespace

Framing judgeFraming(const std::vector<std::string_view>& values, unsigned version) {
    if (values.empty())
        return Framing::asDeclared;
    // Fields repeated count as one list, in their order.
    std::vector<std::string> codings;
    for (std::string_view value : values) {
        for (;;) {
            const std::size_t comma = value.find(',');
            std::string coding = lowerTrimmed(value.substr(0, comma));
            // Empty list elements are skipped, so ", chunked" counts as `chunked` alone.
            if (!coding.empty())
                codings.push_back(std::move(coding));
            if (comma == std::string_view::npos)
                break;
            value.remove_prefix(comma + 1);
        }
    }
    // An HTTP/1.0 peer may not know the field at all: its framing cannot be trusted.
    if (version < 11 || codings.empty() || codings.back() != "chunked")
        return Framing::faulty;
    if (std::count(codings.begin(), codings.end(), "chunked") > 1)
        return Framing::faulty;
    // "gzip, chunked" gives two codings and is unsupported; "chunked, gzip" was already faulty
    // above.
    return codings.size() == 1 ? Framing::asDeclared : Framing::unsupported;
}

} // namespace wexo::server
