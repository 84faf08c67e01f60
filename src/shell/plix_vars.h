#pragma once
// The content of the variables file: a one-line JSON array of {"name", "value"} objects, or the
// initial four characters "{{}}", which are not JSON and so read as no list at all.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace book {

inline constexpr std::string_view kPlixVarsInitial = "{{}}";

struct PlixVarRecord {
  std::string name;
  nlohmann::json value;  // null when the object has none
  bool operator==(const PlixVarRecord&) const = default;
};
using PlixVarList = std::vector<PlixVarRecord>;

// The list, or nothing for the initial content and for text that is not a JSON array. Elements
// that are not objects with a string "name" carry no variable and are dropped.
std::optional<PlixVarList> decodePlixVars(std::string_view text);
// One line, no line break.
std::string encodePlixVars(const PlixVarList& list);

}  // namespace book
