/*
 * Keeps a server's data folder private and clears what unfinished generations left in it. File
 * names decide what counts as the server's own: isServerFileName() guides makePrivateFolder(), and
 * the narrower isPartialName() guides removeStalePartials(). Both look at entries through
 * statOf(). GenerationLock guards the clean-up, which needs tryAlone() to have succeeded first.
 */
#include "data_folder.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace wexo::server {

namespace fs = std::filesystem;

namespace {

bool endsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

bool isHex8(std::string_view s) {
    if (s.size() != 8)
        return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

// lstat: a link is never followed, so nothing outside the folder is ever changed through one.
std::optional<struct stat> statOf(const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return std::nullopt;
    return st;
}

} // namespace

bool isPartialName(std::string_view name) {
    const std::size_t at = name.rfind(".db.partial-");
    // 12 is the length of ".db.partial-". In "acme.db.partial-0123abcd" the match is at 4, so the
    // digits start at 16; a match at 0 has no company name before it and fails.
    return at != std::string_view::npos && at > 0 && isHex8(name.substr(at + 12));
}

bool isServerFileName(std::string_view name) {
    if (isPartialName(name))
        return true;
    // Strips at most one SQLite suffix, so "acme.db-wal" is judged as "acme.db".
    for (std::string_view companion : {"-wal", "-shm", "-journal"})
        if (endsWith(name, companion)) {
            name.remove_suffix(companion.size());
            break;
        }
    if (name == kGenerationLockName)
        return true;
    return endsWith(name, ".db") || endsWith(name, ".sqlite") || endsWith(name, ".bad");
}

// O_NOFOLLOW makes the open fail when the lock's name is a link; mFd is then negative, tryAlone()
// answers false and share() returns without a lock.
GenerationLock::GenerationLock(const fs::path& folder)
    : mFd(::open((folder / kGenerationLockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)) {}

GenerationLock::~GenerationLock() {
    if (mFd >= 0)
        ::close(mFd); // lets the lock go
}

bool GenerationLock::tryAlone() {
    return mFd >= 0 && ::flock(mFd, LOCK_EX | LOCK_NB) == 0;
}

// After a successful tryAlone() this turns the exclusive lock into a shared one, as both work on
// the same descriptor. A signal may interrupt the wait, hence the retry on EINTR.
void GenerationLock::share() {
    if (mFd < 0)
        return;
    while (::flock(mFd, LOCK_SH) != 0 && errno == EINTR) {
    }
}

int removeStalePartials(const fs::path& folder) {
    int removed = 0;
    std::error_code ec;
    // With `ec` a folder that cannot be opened gives an empty loop and a count of 0, not an
    // exception.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const auto st = statOf(entry.path());
        if (!st || !S_ISREG(st->st_mode) || !isPartialName(entry.path().filename().string()))
            continue;
        std::error_code gone;
        if (fs::remove(entry.path(), gone))
            ++removed;
    }
    return removed;
}

void tightenFile(const fs::path& file) {
    const auto st = statOf(file);
    // The mask keeps only the owner's bits: 0644 becomes 0600.
    if (st && S_ISREG(st->st_mode) && st->st_uid == ::geteuid() && (st->st_mode & 077) != 0)
        ::chmod(file.c_str(), st->st_mode & 0700);
}

std::optional<std::string> makePrivateFolder(const fs::path& folder) {
    // Whatever this creates, a folder or a file, is its user's only (main sets the mask).
    fs::create_directories(folder);
    bool foreignFiles = false;
    std::error_code ec;
    // Files are tightened before the folder itself is judged, so this happens even when the folder
    // is then left open with a notice. One unknown name, a subfolder's included, marks the folder
    // as shared with something else.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (isServerFileName(name))
            tightenFile(entry.path());
        else
            foreignFiles = true;
    }
    const auto st = statOf(folder);
    if (!st || !S_ISDIR(st->st_mode) || (st->st_mode & 077) == 0)
        return std::nullopt; // a link to a folder is taken as given
    if (st->st_uid != ::geteuid() || foreignFiles)
        return "atenção, a pasta de dados " + folder.string() +
               " pode ser lida por outros usuários e não é só do servidor; ela foi mantida como está "
               "(use chmod 700 para fechá-la)";
    if (::chmod(folder.c_str(), st->st_mode & 0700) != 0)
        return "atenção, não foi possível fechar a pasta de dados " + folder.string() +
               " para outros usuários";
    return std::nullopt;
}

} // namespace wexo::server
