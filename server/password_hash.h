#pragma once

#include <string>
#include <string_view>

namespace wexo::server {

// PBKDF2-HMAC-SHA256 with a random salt; only the salt and the derived key are stored.
struct PasswordHash {
    std::string salt;
    std::string key;
    int iterations = 0;
};

PasswordHash hashPassword(std::string_view password);
bool verifyPassword(std::string_view password, const PasswordHash& stored);

// Cryptographically random bytes as lower-case hex (2 × bytes characters).
std::string randomHex(std::size_t bytes);

// SHA-256 of the text as lower-case hex (64 characters).
std::string sha256Hex(std::string_view text);

} // namespace wexo::server
