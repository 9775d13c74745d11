#include "password_hash.h"

#include <charconv>
#include <memory>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sodium.h>
#include <stdexcept>

namespace wexo::server {

namespace {

constexpr int kKeyBytes = 32;

constexpr unsigned long long kPasses = 2;
constexpr std::size_t kMemoryBytes = 19u << 20;

// libsodium sets itself up once, whichever thread hashes first.
void needSodium() {
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium não iniciou");
}

// The number after "$<name>=" or ",<name>=" in an encoded Argon2 string ("…$m=19456,t=2,p=1$…");
// 0 when absent.
unsigned long long parameter(std::string_view encoded, char name) {
    for (std::size_t at = encoded.find('='); at != std::string_view::npos; at = encoded.find('=', at + 1)) {
        if (at < 2 || encoded[at - 1] != name || (encoded[at - 2] != '$' && encoded[at - 2] != ','))
            continue;
        unsigned long long value = 0;
        std::from_chars(encoded.data() + at + 1, encoded.data() + encoded.size(), value);
        return value;
    }
    return 0;
}

// Remade only when weaker than ours: a hash made with more memory or passes stays as it is.
bool weakerThanOurs(std::string_view encoded) {
    if (crypto_pwhash_str_needs_rehash(std::string(encoded).c_str(), kPasses, kMemoryBytes) == 0)
        return false;
    return !encoded.starts_with("$argon2id$") || parameter(encoded, 'm') < kMemoryBytes / 1024 ||
           parameter(encoded, 't') < kPasses;
}

bool verifyArgon2(std::string_view password, const std::string& encoded) {
    needSodium();
    return crypto_pwhash_str_verify(encoded.c_str(), password.data(), password.size()) == 0;
}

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

std::string hashPassword(std::string_view password) {
    needSodium();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), kPasses, kMemoryBytes,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("Argon2id falhou (memória insuficiente?)");
    return out;
}

PasswordCheck checkPassword(std::string_view password, const StoredPassword& stored) {
    if (!stored.argon2.empty()) {
        if (!verifyArgon2(password, stored.argon2))
            return PasswordCheck::wrong;
        return weakerThanOurs(stored.argon2) ? PasswordCheck::rightButWeak : PasswordCheck::right;
    }
    const Pbkdf2Hash& old = stored.pbkdf2;
    if (old.iterations <= 0 || old.key.size() != kKeyBytes)
        return PasswordCheck::wrong;
    const std::string key = derive(password, old.salt, old.iterations);
    return CRYPTO_memcmp(key.data(), old.key.data(), key.size()) == 0 ? PasswordCheck::rightButWeak
                                                                      : PasswordCheck::wrong;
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
