/*
 * Reads a secret from the first line of a file and checks guesses against a secret. readFile()
 * needs no object and hands back the plain text; the constructor reduces a plain secret to its
 * digest, and admits() hashes each guess the same way, so that the two digests can be compared
 * byte for byte.
 */
#include "control_secret.h"

#include "password_hash.h"

#include <cstdio>
#include <fcntl.h>
#include <openssl/crypto.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wexo::server {

ControlSecret::ControlSecret(std::string_view secret)
    : mDigest(sha256Hex(secret)) {}

bool ControlSecret::admits(std::string_view given) const {
    // Digests of equal length, whatever was given.
    const std::string digest = sha256Hex(given);
    // An empty guess is refused before the comparison, since it would match an object built from
    // an empty secret.
    return !given.empty() && CRYPTO_memcmp(digest.data(), mDigest.data(), mDigest.size()) == 0;
}

std::optional<std::string> ControlSecret::readFile(const std::string& path, std::string& problem) {
    // The permissions of the file read, not of whatever the name points to a moment later.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        if (fd >= 0)
            ::close(fd);
        problem = "não foi possível ler o segredo de controle em " + path;
        return std::nullopt;
    }
    // One read bit for group or others is enough to refuse: 0640 fails, 0600 and 0400 pass.
    if ((st.st_mode & (S_IRGRP | S_IROTH)) != 0) {
        ::close(fd);
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
        problem = "o segredo de controle em " + path + " pode ser lido por outros usuários (permissões " +
                  mode + "); deixe-o legível só pelo dono: chmod 600 " + path;
        return std::nullopt;
    }
    std::string text;
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n <= 0)
            break;
        text.append(chunk, static_cast<std::size_t>(n));
        if (text.find('\n') != std::string::npos)
            break;
    }
    ::close(fd);
    std::string line = text.substr(0, text.find('\n'));
    // A file with CRLF line ends would otherwise leave '\r' in the secret; a line holding only
    // '\r' becomes empty and is refused below.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.empty()) {
        problem = "a primeira linha de " + path + " (o segredo de controle) está vazia";
        return std::nullopt;
    }
    return line;
}

} // namespace wexo::server
