/*
 * Hashes the secret once at construction and each guess as it arrives, and admits a guess when the
 * digests match; readFile gets a secret from disk.
 */
#include "control_secret.h"

#include "password_hash.h"

#include <fstream>
#include <openssl/crypto.h>

namespace wexo::server {

ControlSecret::ControlSecret(std::string_view secret)
    : mDigest(sha256Hex(secret)) {}

bool ControlSecret::admits(std::string_view given) const {
    // Digests of equal length, whatever was given.
    const std::string digest = sha256Hex(given);
    // An empty guess is refused whatever the digests say.
    return !given.empty() && CRYPTO_memcmp(digest.data(), mDigest.data(), mDigest.size()) == 0;
}

std::optional<std::string> ControlSecret::readFile(const std::string& path, std::string& problem) {
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line)) {
        problem = "não foi possível ler o segredo de controle em " + path;
        return std::nullopt;
    }
    // getline strips only the newline, so a file with CRLF line ends would leave the carriage
    // return in the secret.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.empty()) {
        problem = "a primeira linha de " + path + " (o segredo de controle) está vazia";
        return std::nullopt;
    }
    return line;
}

} // namespace wexo::server
