#pragma once
// The documents folder: the app's own files, named relative to it.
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
  // Replaces the file atomically and traces the write.
  bool write(const std::string& name, const std::string& content);
  // Traces a write that another component made (a recording).
  void noteWrite(const std::string& name);

 private:
  std::string dir_;
  Trace& trace_;
};

}  // namespace plat
