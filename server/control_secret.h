#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wexo::server {

// The secret that opens /control. Only its digest is kept, and a guess is compared with it in
// constant time, so the answer's timing tells nothing about how much of a guess was right.
class ControlSecret {
public:
    explicit ControlSecret(std::string_view secret);
    bool admits(std::string_view given) const;

    // The secret on the first line of `path`; nothing, with the reason in `problem`, when the file
    // cannot be read, may be read by group or others, or that line is empty.
    static std::optional<std::string> readFile(const std::string& path, std::string& problem);

private:
    std::string mDigest;
};

} // namespace wexo::server
