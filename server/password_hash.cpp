#include "password_hash.h"

#include <memory>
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

std::string hex(const unsigned char* bytes, std::size_t n) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        out.push_back(digits[bytes[i] >> 4]);
        out.push_back(digits[bytes[i] & 15]);
    }
    return out;
}

// Fetched once: OpenSSL 3 looks an implicit EVP_sha256() up again on every use, under a lock that
// every serving thread would share.
const EVP_MD* sha256() {
    static const std::unique_ptr<EVP_MD, decltype(&EVP_MD_free)> md(EVP_MD_fetch(nullptr, "SHA256", nullptr),
                                                                    &EVP_MD_free);
    if (!md)
        throw std::runtime_error("SHA-256 indisponível");
    return md.get();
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
    const std::string raw = randomBytes(bytes);
    return hex(reinterpret_cast<const unsigned char*>(raw.data()), raw.size());
}

std::string sha256Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &size, sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 falhou");
    return hex(digest, size);
}

} // namespace wexo::server
