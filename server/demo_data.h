#pragma once

#include <filesystem>
#include <string>

namespace wexo::server {

// Makes sure the data folder holds this day's demo companies: generated on first start and again
// on a later day, so the demo always ends today. Returns the time spent generating, in seconds.
double prepareDemoData(const std::filesystem::path& folder);

// Bumped whenever the generated data change shape, so old folders are regenerated.
inline constexpr const char* kGeneratorVersion = "2";

} // namespace wexo::server
