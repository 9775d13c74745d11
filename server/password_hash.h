#pragma once

#include <string>
#include <string_view>

namespace wexo::server {

// Argon2id (libsodium) in its encoded form "$argon2id$v=19$m=…,t=…,p=1$salt$key", at or above
// OWASP's minimum: 19 MiB, 2 passes, 1 lane.
std::string hashPassword(std::string_view password);

// The hash older servers stored: PBKDF2-HMAC-SHA256, the salt and the derived key apart; only
// checked now, and replaced by Argon2id at the account's next sign-in.
struct Pbkdf2Hash {
    std::string salt;
    std::string key;
    int iterations = 0;
};

// What a row of `usuarios` holds: an Argon2id string, or (rows not yet upgraded) PBKDF2.
struct StoredPassword {
    std::string argon2;
    Pbkdf2Hash pbkdf2;
};

enum class PasswordCheck {
    wrong,
    right,
    rightButWeak, // right, with a hash to remake now that the password is known
};
PasswordCheck checkPassword(std::string_view password, const StoredPassword& stored);

// Cryptographically random bytes as lower-case hex (2 × bytes characters).
std::string randomHex(std::size_t bytes);

// SHA-256 of the text as lower-case hex (64 characters).
std::string sha256Hex(std::string_view text);

} // namespace wexo::server
