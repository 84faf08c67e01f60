/*
 * Reads files up to a size limit, replaces them atomically, clears away temporaries of writers
 * that have gone, and gives a file a further name without overwriting another. Writing goes to a
 * temporary beside the target and then a rename, so readers see the old content or the new. The
 * process id in a temporary's name is what the clean-up later reads back to tell whether its
 * writer still runs. Failures come back as values, not exceptions, and the reason is taken from
 * `errno`.
 */
#include "platform/system/files.h"

#include "platform/core/log.h"
#include "platform/system/writer_lock.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace plat {

namespace {

// Must be called before any other system call, which could overwrite `errno`.
std::string lastError() { return std::strerror(errno); }

FileRead notRead(FileRead::Status status, std::string problem) {
  FileRead r;
  r.status = status;
  r.problem = std::move(problem);
  return r;
}

// `write` may take only part of the data, so the loop goes on from where it stopped, and repeats a
// call that a signal interrupted. On false, `errno` still holds the cause for the caller.
bool writeAll(int fd, const std::string& content) {
  const char* p = content.data();
  std::size_t left = content.size();
  while (left > 0) {
    const ssize_t w = ::write(fd, p, left);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    left -= static_cast<std::size_t>(w);
  }
  return true;
}

// Nine digits at most, so that `std::stol` cannot overflow and throw on an odd file name.
bool isProcessId(const std::string& digits) {
  return !digits.empty() && digits.size() <= 9 && digits.find_first_not_of("0123456789") == std::string::npos;
}

// Whether the process of that id no longer runs.
bool processGone(const std::string& digits) {
  // Signal 0 sends nothing and only checks the process. A refusal for lack of permission means
  // that it exists, so only ESRCH counts as gone.
  return ::kill(static_cast<pid_t>(std::stol(digits)), 0) != 0 && errno == ESRCH;
}

// `rest` is what follows "<name>" in a temporary's name: a chain of ".part[<pid>]" and
// ".tmp<pid>". True when it is such a chain and the last writer in it is gone; `recording` tells
// whether a writer holds the lock of "<name>" now.
bool staleTemporarySuffix(std::string rest, const std::function<bool()>& recording) {
  if (rest.empty()) return false;
  bool gone = true;
  const std::string part = kPartialSuffix;
  // Each round takes one link off the chain and sets `gone` afresh, so the last one decides: for
  // ".part12.tmp34" process 12 is looked at first, but the answer is that of process 34.
  while (!rest.empty()) {
    const bool partial = rest.compare(0, part.size(), part) == 0;
    if (!partial && rest.compare(0, 4, ".tmp") != 0) return false;
    const std::size_t from = partial ? part.size() : 4;
    const auto end = rest.find('.', from);
    const std::string id = rest.substr(from, end == std::string::npos ? std::string::npos : end - from);
    rest.erase(0, end == std::string::npos ? rest.size() : end);
    if (partial) {
      if (!id.empty() && !isProcessId(id)) return false;
      // A partial recording is stale when nobody holds the lock, or when it names a process that
      // has gone, even if another one is recording now. Without an id only the lock can tell.
      gone = !recording() || (!id.empty() && processGone(id));
    } else {
      if (!isProcessId(id)) return false;
      // writeFileAtomic finishes before it returns: this process id's file is an earlier run's.
      gone = std::stol(id) == ::getpid() || processGone(id);
    }
  }
  return gone;
}

}  // namespace

// The checks are made on the open descriptor and not on the path, so they hold for the very file
// that is read, even if the path is given to another file meanwhile.
FileRead readRegularFile(const std::string& path, std::size_t maxBytes, Links links) {
  // Non-blocking, so a FIFO in the file's place cannot hold the caller up.
  const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (links == Links::Refuse ? O_NOFOLLOW : 0);
  const int fd = ::open(path.c_str(), flags);
  if (fd < 0) {
    if (errno == ENOENT) return notRead(FileRead::Status::Missing, lastError());
    if (errno == ELOOP) return notRead(FileRead::Status::Unreadable, "a symbolic link");
    return notRead(FileRead::Status::Unreadable, lastError());
  }
  FileRead r;
  struct stat st{};
  if (::fstat(fd, &st) != 0) {
    r = notRead(FileRead::Status::Unreadable, lastError());
  } else if (!S_ISREG(st.st_mode)) {
    r = notRead(FileRead::Status::Unreadable, "not a regular file");
  } else if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
    r = notRead(FileRead::Status::TooLarge, std::to_string(st.st_size) + " bytes");
  } else {
    r.status = FileRead::Status::Read;
    char buf[8192];
    for (;;) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        r = notRead(FileRead::Status::Unreadable, lastError());
        break;
      }
      if (n == 0) break;
      r.text.append(buf, static_cast<std::size_t>(n));
      // A file of exactly `maxBytes` is still accepted. Replacing `r` also drops the text read so
      // far, so a failed read never returns part of a file.
      if (r.text.size() > maxBytes) {  // it grew while being read
        r = notRead(FileRead::Status::TooLarge, "more than " + std::to_string(maxBytes) + " bytes");
        break;
      }
    }
  }
  ::close(fd);
  return r;
}

std::optional<std::string> readFile(const std::string& path) {
  auto r = readRegularFile(path);
  if (r.status != FileRead::Status::Read) return std::nullopt;
  return std::move(r.text);
}

// Follows symbolic links, so a link to a regular file counts as existing, although a read with
// `Links::Refuse` turns it down.
bool fileExists(const std::string& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool writeFileAtomic(const std::string& path, const std::string& content) {
  struct stat old{};
  // `lstat` looks at a link itself, so a symbolic link is refused below; the rename would
  // otherwise put a plain file in its place.
  const bool replacing = ::lstat(path.c_str(), &old) == 0;
  if (!replacing && errno != ENOENT) {
    log("files: cannot write " + path + ": " + lastError());
    return false;
  }
  if (replacing && !S_ISREG(old.st_mode)) {
    log("files: " + path + " is not a regular file; it is not replaced");
    return false;
  }
  const std::string tmp = path + ".tmp" + std::to_string(::getpid());
  ::unlink(tmp.c_str());  // a leftover of an earlier run with this process id
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    log("files: cannot write " + path + ": " + lastError());
    return false;
  }
  // A new file is created with 0644 less the umask; a replaced one passes its own permissions on
  // to its successor.
  bool ok = !replacing || ::fchmod(fd, old.st_mode & 07777) == 0;
  // The data must reach the disk before the rename, or a crash could leave the final name on an
  // incomplete file.
  ok = ok && writeAll(fd, content) && ::fsync(fd) == 0;
  // Saved at once, because `close` may change `errno`; the value matters only when `ok` is false.
  int err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    log("files: cannot write " + path + ": " + std::strerror(err));
    ::unlink(tmp.c_str());
  }
  return ok;
}

std::string partialFileOf(const std::string& path) { return path + kPartialSuffix + std::to_string(::getpid()); }

int removeStaleTemporaries(const std::string& dir, const std::string& name) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return 0;
  // Empty means not asked yet; the answer is then kept for the rest of the scan.
  std::optional<bool> locked;  // asked once, and only when a partial recording is there
  const auto recording = [&] {
    if (!locked) locked = WriterLock::heldOn(dir + "/" + name);
    return *locked;
  };
  std::vector<std::string> removed;
  while (const dirent* e = ::readdir(d)) {
    const std::string entry = e->d_name;
    // Only longer names that start with `name` go on, which leaves out the file itself.
    // "save.json2" passes here for "save.json", but its rest "2" is no temporary's suffix and is
    // turned down next.
    if (entry.size() <= name.size() || entry.compare(0, name.size(), name) != 0) continue;
    if (!staleTemporarySuffix(entry.substr(name.size()), recording)) continue;
    const std::string path = dir + "/" + entry;
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (::unlink(path.c_str()) == 0) removed.push_back(entry);
  }
  ::closedir(d);
  if (removed.empty()) return 0;
  // The directory is read in no fixed order; sorting makes the log line the same each time.
  std::sort(removed.begin(), removed.end());
  std::string names;
  for (const auto& r : removed) names += (names.empty() ? "" : ", ") + r;
  log("files: removed what interrupted writers left in " + dir + ": " + names);
  return static_cast<int>(removed.size());
}

std::optional<std::string> linkToFreeName(const std::string& existing,
                                          const std::function<std::string(int n)>& candidate, int tries) {
  for (int n = 1; n <= tries; ++n) {
    const std::string path = candidate(n);
    // `link` fails if the name is taken, so testing and claiming it are one step and no other file
    // can be overwritten. On success the file has both names.
    if (::link(existing.c_str(), path.c_str()) == 0) return path;
    if (errno == EMLINK || errno == EPERM || errno == ENOTSUP || errno == ENOSYS) {
      // A file system without hard links (a browser's): the free name is claimed by creating it
      // exclusively, and the file is moved onto it.
      const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
      // Somebody has this name already, so the next number is tried.
      if (fd < 0 && errno == EEXIST) continue;
      if (fd >= 0) {
        ::close(fd);
        // The rename replaces the empty file just created, and `existing` loses its old name,
        // unlike with a link.
        if (std::rename(existing.c_str(), path.c_str()) == 0) return path;
        ::unlink(path.c_str());
      }
    }
    if (errno != EEXIST) {
      log("files: cannot name " + existing + " " + path + ": " + lastError());
      return std::nullopt;
    }
  }
  log("files: no free name for " + existing);
  return std::nullopt;
}

}  // namespace plat
