#include "shell/variables_store.h"

#include "platform/core/log.h"

namespace book {

namespace {

std::optional<nlohmann::json> lookup(const std::optional<PlixVarList>& list, const std::string& name) {
  if (!list) return std::nullopt;
  for (const auto& r : *list)
    if (r.name == name) return r.value.is_null() ? std::nullopt : std::optional(r.value);
  return std::nullopt;
}

std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

}  // namespace

bool VariablesStore::write(const std::string& content) {
  if (docs_.write(kFile, content)) return true;
  plat::log(std::string("variables store: ") + kFile + " not written; it stays as it was");
  return false;
}

void VariablesStore::reload() {
  auto text = docs_.read(kFile);
  plixVar = text ? decodePlixVars(*text) : std::nullopt;
}

void VariablesStore::open() {
  if (!docs_.read(kFile)) write(std::string(kPlixVarsInitial));
  reload();
}

std::optional<nlohmann::json> VariablesStore::plixVarCheck(const std::string& name) {
  reload();
  return lookup(plixVar, name);
}

std::optional<nlohmann::json> VariablesStore::peek(const std::string& name) const {
  auto text = docs_.read(kFile);
  return text ? lookup(decodePlixVars(*text), name) : std::nullopt;
}

void VariablesStore::savePlixVars(const std::pair<std::string, nlohmann::json>& pair) {
  const auto& [name, value] = pair;
  auto text = docs_.read(kFile);
  if (!text && docs_.exists(kFile)) {
    // Present but unreadable: writing now could replace variables we cannot see.
    plat::log(std::string("variables store: cannot read ") + kFile + "; \"" + name + "\" not saved");
    return;
  }
  // A missing file is started afresh with this variable rather than losing it.
  if (!text || firstLine(*text) == kPlixVarsInitial) {
    write(encodePlixVars({{name, value}}));
  } else {
    PlixVarList list;
    bool found = false;
    if (plixVar) {
      for (auto& r : *plixVar) {
        if (r.name == name) {
          r.value = value;
          found = true;
        }
        list.push_back(r);
      }
    }
    if (!found) list.push_back({name, value});
    write(encodePlixVars(list));
  }
  reload();
}

void VariablesStore::zeroesPlixVars() { write(std::string(kPlixVarsInitial)); }

}  // namespace book
