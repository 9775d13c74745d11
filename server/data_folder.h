#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace wexo::server {

// Whether `name` is that of a file the server itself keeps in its data folder: company databases,
// tokens files and their SQLite companions, files set aside as damaged, partial files of a generation.
bool isServerFileName(std::string_view name);
// Whether `name` is that of a generation's partial file: "<company>.db.partial-" and 8 hex digits.
bool isPartialName(std::string_view name);

// Creates the folder (and what is missing above it) for the server's user only. A folder an older
// server left open to others is closed again, when it is ours: owned by this user, and holding the
// server's files only; a folder with other files in it, or someone else's, is left as it is, with a
// notice. Either way the server's own files in it are made readable by their owner only.
std::optional<std::string> makePrivateFolder(const std::filesystem::path& folder);

// Where servers sharing a data folder meet: each holds it shared while it checks and generates the
// demo companies, the clean-up of partial files holds it alone. Taken with flock(2) on
// "generation.lock" in the folder; without that file (a folder the server may not write) nothing is
// held and no clean-up runs.
class GenerationLock {
public:
    explicit GenerationLock(const std::filesystem::path& folder);
    ~GenerationLock();
    GenerationLock(const GenerationLock&) = delete;
    GenerationLock& operator=(const GenerationLock&) = delete;

    // Alone, without waiting: false while another server holds it, that is, may be generating.
    bool tryAlone();
    // Shared with the other servers, waiting for a clean-up to end.
    void share();

private:
    int mFd = -1;
};

inline constexpr const char* kGenerationLockName = "generation.lock";

// Removes the partial files of generations that were cut short (a kill, a power cut), each a copy of
// a company of up to 20 MB; only plain files named as isPartialName() says. Call it with the
// GenerationLock held alone, so that none of them is being written. Returns how many went.
int removeStalePartials(const std::filesystem::path& folder);

// Takes group and other permissions off a plain file owned by this user; anything else is left alone.
void tightenFile(const std::filesystem::path& file);

} // namespace wexo::server
