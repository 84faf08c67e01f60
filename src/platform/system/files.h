#pragma once
// Plain files: whole-file reads of regular files, atomic replacement (temporary file, flush,
// rename), and claiming a name that is not taken.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace plat {

struct FileRead {
  enum class Status { Read, Missing, Unreadable, TooLarge };
  Status status = Status::Missing;
  std::string text;     // with Read
  std::string problem;  // why it was not read
};

// Whether a symbolic link at the path is followed or makes the file unreadable (for a file that
// writeFileAtomic will replace, which replaces no link).
enum class Links { Follow, Refuse };
// Opens only a regular file (no FIFO, device or folder), so nothing can block or stand in for the
// file; a file over `maxBytes` is not read.
FileRead readRegularFile(const std::string& path, std::size_t maxBytes = SIZE_MAX, Links links = Links::Follow);
// The content of a regular file (a link to one is followed), or nothing.
std::optional<std::string> readFile(const std::string& path);

// Writes `content` to a temporary file beside `path`, flushes it and renames it over `path`, so
// a crash leaves either the old file or the new one. Only a regular file (or nothing) is
// replaced, and it keeps its permissions. False (logged) when any step fails; the temporary file
// is then gone and `path` is as it was.
bool writeFileAtomic(const std::string& path, const std::string& content);
bool fileExists(const std::string& path);

// The temporary files this program leaves while it writes: writeFileAtomic's "<file>.tmp<pid>"
// and a recording's "<file>.part<pid>", written while its writer holds the file's WriterLock.
inline constexpr const char* kPartialSuffix = ".part";
// The temporary this process writes a recording of `path` into.
std::string partialFileOf(const std::string& path);
// Removes, from `dir`, the temporaries of the file `name` whose writer is gone, and logs one line
// naming them when there were any. Returns how many. A ".tmp<pid>" is gone with its process (or
// is an earlier run's of this process id); a ".part<pid>", and the ".part" of earlier versions
// that carried no id, once no writer holds the lock of `name` or its process no longer runs: a
// process id alone could be a later, unrelated process's. In a chain of both kinds
// ("<name>.part.tmp<pid>"), the last writer decides.
int removeStaleTemporaries(const std::string& dir, const std::string& name);

// Gives `existing` a second name, the first of `candidate(1)`, `candidate(2)`, ... (full paths)
// not taken, as a hard link, so nothing already there is replaced. The path, or nothing (logged).
// On a file system without hard links the free name is created exclusively and `existing` is
// moved onto it.
std::optional<std::string> linkToFreeName(const std::string& existing,
                                          const std::function<std::string(int n)>& candidate, int tries);

}  // namespace plat
