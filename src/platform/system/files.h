#pragma once
// Plain files: whole-file reads and atomic replacement (temporary file, flush, rename).
#include <optional>
#include <string>

namespace plat {

std::optional<std::string> readFile(const std::string& path);
// Writes `content` to a temporary file beside `path`, flushes it and renames it over `path`,
// so a crash leaves either the old file or the new one. Returns false (and logs) on failure.
bool writeFileAtomic(const std::string& path, const std::string& content);
bool fileExists(const std::string& path);

}  // namespace plat
