#pragma once
// How the generator writes its files: through a temporary beside the file and a rename, so that no
// half-written file is ever left under its name, and only when the file is older than the generator.
#include <filesystem>
#include <string_view>

namespace assetgen {

// The temporary a file is written to first.
std::filesystem::path tempFor(const std::filesystem::path& file);
// Moves the finished temporary over the file; on failure removes the temporary and says so.
bool replaceWith(const std::filesystem::path& temp, const std::filesystem::path& file);
// Writes the bytes through the temporary and a rename.
bool writeReplacing(const std::filesystem::path& file, std::string_view bytes);

// True when the file exists and is newer than the running generator.
bool upToDate(const std::filesystem::path& file);

}  // namespace assetgen
