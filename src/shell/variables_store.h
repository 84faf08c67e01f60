#pragma once
// The variables store: named values kept across runs in "plixVars.json" in the documents folder.
// Every lookup reads the file afresh; every write replaces it atomically.
#include "platform/system/documents.h"
#include "shell/plix_vars.h"

#include <optional>
#include <string>
#include <utility>

namespace book {

class VariablesStore {
 public:
  static constexpr const char* kFile = "plixVars.json";

  explicit VariablesStore(plat::Documents& docs) : docs_(docs) {}

  // Start-up: creates the file with the initial content when it is missing, then loads it.
  void open();
  // The named variable's value, or nothing (also for a stored null). Reloads `plixVar`.
  std::optional<nlohmann::json> plixVarCheck(const std::string& name);
  // Stores the value under the name: replaced in place, or appended as the last variable.
  void savePlixVars(const std::pair<std::string, nlohmann::json>& pair);
  // Puts the initial content back; `plixVar` is left as it is.
  void zeroesPlixVars();

  // The value the file holds now, without reloading `plixVar` (for the automation state).
  std::optional<nlohmann::json> peek(const std::string& name) const;

  // The content as last read: the list, or nothing.
  std::optional<PlixVarList> plixVar;

 private:
  void reload();
  bool write(const std::string& content);
  plat::Documents& docs_;
};

}  // namespace book
