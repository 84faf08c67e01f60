#pragma once
// The documents folder: the app's own files, named relative to it.
#include "platform/system/files.h"
#include "platform/system/trace.h"

#include <optional>
#include <string>

namespace plat {

class Documents {
 public:
  Documents(std::string dir, Trace& trace);
  const std::string& dir() const { return dir_; }
  // Full path of a documents-relative name; names are the app's own, kept inside the folder.
  std::string path(const std::string& name) const;
  bool exists(const std::string& name) const;
  std::optional<std::string> read(const std::string& name) const;
  // The file with why it could not be read: missing, not a readable regular file (a symbolic link
  // counts as none: `write` would not replace it), or too large.
  FileRead load(const std::string& name, std::size_t maxBytes) const;
  // Replaces the file atomically and traces the write.
  bool write(const std::string& name, const std::string& content);
  // Removes the file where it is there, and traces it; false (logged) when it stays.
  bool remove(const std::string& name);
  // Traces a write that another component made (a recording).
  void noteWrite(const std::string& name);
  // Start-up: removes what an interrupted writer of `name` left behind.
  void removeStaleTemporaries(const std::string& name);
  // Keeps the file under a further name, "<name><suffix>", else "<name><suffix>-2", ... so that no
  // earlier one is replaced. The name kept, or nothing (logged).
  std::optional<std::string> keepCopy(const std::string& name, const std::string& suffix);

 private:
  std::string dir_;
  Trace& trace_;
};

}  // namespace plat
