/*
 * Maps names onto one folder and passes the work to the file functions of the platform, adding a
 * trace event for each write or removal that succeeds. Every access goes through the base name of
 * what the caller gives, and the trace shows that base name too, never the full path.
 */
#include "platform/system/documents.h"

#include "platform/core/log.h"
#include "platform/system/files.h"

#include <filesystem>

namespace plat {

Documents::Documents(std::string dir, Trace& trace) : dir_(std::move(dir)), trace_(trace) {
  std::error_code ec;
  // A folder that already exists is no error. After a failure the object is still built, and later
  // writes fail on their own.
  std::filesystem::create_directories(dir_, ec);
  if (ec) log("documents: cannot create " + dir_ + ": " + ec.message());
}

// "../other/save.json" and "save.json" therefore mean the same file, and two names that differ
// only in their folders collide.
std::string Documents::path(const std::string& name) const {
  // Only the base name counts, so no name can reach outside the folder.
  return (std::filesystem::path(dir_) / std::filesystem::path(name).filename()).string();
}

bool Documents::exists(const std::string& name) const { return fileExists(path(name)); }

std::optional<std::string> Documents::read(const std::string& name) const { return readFile(path(name)); }

FileRead Documents::load(const std::string& name, std::size_t maxBytes) const {
  return readRegularFile(path(name), maxBytes, Links::Refuse);
}

void Documents::removeStaleTemporaries(const std::string& name) {
  // The qualifier is needed: a bare name would find this member and not the free function.
  plat::removeStaleTemporaries(dir_, std::filesystem::path(name).filename().string());
}

std::optional<std::string> Documents::keepCopy(const std::string& name, const std::string& suffix) {
  const std::string base = path(name) + suffix;
  // Gives up after 1000 names. Where hard links work the file also stays under its old name; where
  // they don't, it is moved to the new one.
  auto kept = linkToFreeName(path(name), [&](int n) { return n == 1 ? base : base + "-" + std::to_string(n); }, 1000);
  if (!kept) return std::nullopt;
  return std::filesystem::path(*kept).filename().string();
}

bool Documents::write(const std::string& name, const std::string& content) {
  if (!writeFileAtomic(path(name), content)) return false;
  noteWrite(name);
  return true;
}

bool Documents::remove(const std::string& name) {
  std::error_code ec;
  // `remove` also returns false without an error when there was no such file; that counts as
  // success but is not traced.
  if (!std::filesystem::remove(path(name), ec)) {
    if (ec) log("documents: cannot remove " + path(name) + ": " + ec.message());
    return !ec;
  }
  trace_.emit("file", {{"op", "remove"}, {"path", std::filesystem::path(name).filename().string()}});
  return true;
}

void Documents::noteWrite(const std::string& name) {
  trace_.emit("file", {{"op", "write"}, {"path", std::filesystem::path(name).filename().string()}});
}

}  // namespace plat
