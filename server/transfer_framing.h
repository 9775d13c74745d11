#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wexo::server {

// How a request's body is framed, judged from its Transfer-Encoding fields before the body is read.
// A body whose end the server would judge otherwise than a proxy in front of it lets a second request
// hide in the first, so anything but plain chunked is refused, and the connection closed after it.
enum class Framing {
    asDeclared,  // no Transfer-Encoding, or exactly `chunked`: read as the parser reads it
    faulty,      // the codings do not end in `chunked`, or `chunked` twice, or in HTTP/1.0: 400
    unsupported, // other codings before the final `chunked`, which the server does not undo: 501
};

// `values`: every Transfer-Encoding field of the request, in order; `version`: 11 for HTTP/1.1.
Framing judgeFraming(const std::vector<std::string_view>& values, unsigned version);

} // namespace wexo::server
