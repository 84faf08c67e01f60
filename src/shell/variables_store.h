#pragma once
// The variables store: named values kept across runs in "plixVars.json" in the documents folder.
// Every lookup reads the file afresh; every write replaces it atomically. A file that is there but
// cannot be read is never replaced: the run's values are then kept in memory. A file that cannot
// be understood is kept once beside the store before the first save replaces it.
#include "platform/system/documents.h"
#include "shell/plix_vars.h"

#include <optional>
#include <string>

namespace shell {

class VariablesStore {
 public:
  static constexpr const char* kFile = "plixVars.json";
  // The name a damaged store is kept under (then "-2", "-3", ...).
  static constexpr const char* kDamagedSuffix = ".damaged";

  explicit VariablesStore(plat::Documents& docs) : docs_(docs) {}

  // Start-up: removes temporaries an interrupted save left, creates the file with the initial
  // content when it is missing, then loads it.
  void open();
  // The named variable's value, or nothing (also for a stored null). Reloads `lastRead`.
  std::optional<nlohmann::json> get(const std::string& name);
  // Stores the value under the name: replaced in place, or appended as the last variable.
  void set(const std::string& name, const nlohmann::json& value);
  // Puts the initial content back; `lastRead` is left as it is.
  void reset();

  // The value the file holds now, without reloading `lastRead` (for the automation state).
  std::optional<nlohmann::json> peek(const std::string& name) const;

  // The content as last read: the list, or nothing.
  std::optional<StoredVariables> lastRead;

 private:
  // What the file holds now.
  struct Content {
    enum class Kind { Missing, Unreadable, Initial, Damaged, List };
    Kind kind;
    std::optional<StoredVariables> list;  // with List
    std::string problem;              // with Unreadable and Damaged
  };
  Content load() const;
  // The list to use: the file's, or this run's values while the file cannot be read.
  std::optional<StoredVariables> listOf(const Content& c) const;
  void reload();
  void report(const Content& c);
  // Replaces the file, first keeping a damaged one beside it.
  bool replace(const Content& now, const std::string& content);
  bool write(const std::string& content);
  plat::Documents& docs_;
  // This run's values while the file cannot be read; nothing once a save reached the file.
  std::optional<StoredVariables> held_;
  bool reported_ = false;
};

}  // namespace shell
