/*
 * Converts the variables file between text and a list, without touching the disk.
 */
#include "shell/plix_vars.h"

#include "platform/system/json.h"

namespace shell {

bool isVariablesFileInitial(std::string_view text) {
  // White space may follow the four characters: "{{}}\n" counts as initial, "{{}}x" does not.
  // `substr` shortens to what is there, so shorter text simply compares unequal.
  return text.substr(0, kVariablesFileInitial.size()) == kVariablesFileInitial &&
         text.find_first_not_of(" \t\r\n", kVariablesFileInitial.size()) == std::string_view::npos;
}

// An empty array gives an empty list, which is different from nothing: callers take nothing as
// unreadable content.
std::optional<StoredVariables> decodeVariablesFile(std::string_view text) {
  if (text.size() > kVariablesFileMaxBytes) return std::nullopt;
  auto doc = plat::parseJson(text, kVariablesFileMaxDepth);
  if (!doc || !doc->is_array()) return std::nullopt;
  StoredVariables out;
  for (const auto& el : *doc) {
    if (!el.is_object()) continue;
    auto name = el.find("name");
    if (name == el.end() || !name->is_string()) continue;
    auto value = el.find("value");
    out.push_back({name->get<std::string>(), value == el.end() ? nlohmann::json() : *value});
  }
  return out;
}

std::string encodeVariablesFile(const StoredVariables& list) {
  nlohmann::json arr = nlohmann::json::array();
  for (const auto& r : list) arr.push_back({{"name", r.name}, {"value", r.value}});
  return plat::writeJson(arr);
}

}  // namespace shell
