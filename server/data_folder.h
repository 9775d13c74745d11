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

// Takes group and other permissions off a plain file owned by this user; anything else is left alone.
void tightenFile(const std::filesystem::path& file);

} // namespace wexo::server
