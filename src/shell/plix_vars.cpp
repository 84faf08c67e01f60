#include "shell/plix_vars.h"

#include "platform/system/json.h"

namespace shell {

bool isPlixVarsInitial(std::string_view text) {
  return text.substr(0, kPlixVarsInitial.size()) == kPlixVarsInitial &&
         text.find_first_not_of(" \t\r\n", kPlixVarsInitial.size()) == std::string_view::npos;
}

std::optional<PlixVarList> decodePlixVars(std::string_view text) {
  if (text.size() > kPlixVarsMaxBytes) return std::nullopt;
  auto doc = plat::parseJson(text, kPlixVarsMaxDepth);
  if (!doc || !doc->is_array()) return std::nullopt;
  PlixVarList out;
  for (const auto& el : *doc) {
    if (!el.is_object()) continue;
    auto name = el.find("name");
    if (name == el.end() || !name->is_string()) continue;
    auto value = el.find("value");
    out.push_back({name->get<std::string>(), value == el.end() ? nlohmann::json() : *value});
  }
  return out;
}

std::string encodePlixVars(const PlixVarList& list) {
  nlohmann::json arr = nlohmann::json::array();
  for (const auto& r : list) arr.push_back({{"name", r.name}, {"value", r.value}});
  return plat::writeJson(arr);
}

}  // namespace shell
