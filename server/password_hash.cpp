#include "password_hash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <stdexcept>

namespace wexo::server {

namespace {

constexpr int kIterations = 120000;
constexpr int kKeyBytes = 32;

std::string randomBytes(std::size_t n) {
    std::string out(n, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(n)) != 1)
        throw std::runtime_error("RAND_bytes falhou");
    return out;
}

std::string derive(std::string_view password, const std::string& salt, int iterations) {
    std::string key(kKeyBytes, '\0');
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          iterations, EVP_sha256(), kKeyBytes,
                          reinterpret_cast<unsigned char*>(key.data())) != 1)
        throw std::runtime_error("PBKDF2 falhou");
    return key;
}

} // namespace

PasswordHash hashPassword(std::string_view password) {
    PasswordHash h;
    h.salt = randomBytes(16);
    h.iterations = kIterations;
    h.key = derive(password, h.salt, h.iterations);
    return h;
}

bool verifyPassword(std::string_view password, const PasswordHash& stored) {
    if (stored.iterations <= 0 || stored.key.size() != kKeyBytes)
        return false;
    const std::string key = derive(password, stored.salt, stored.iterations);
    return CRYPTO_memcmp(key.data(), stored.key.data(), key.size()) == 0;
}

std::string randomHex(std::size_t bytes) {
    static constexpr char hex[] = "0123456789abcdef";
    const std::string raw = randomBytes(bytes);
    std::string out;
    out.reserve(bytes * 2);
    for (unsigned char c : raw) {
        out.push_back(hex[c >> 4]);
        out.push_back(hex[c & 15]);
    }
    return out;
}

} // namespace wexo::server
