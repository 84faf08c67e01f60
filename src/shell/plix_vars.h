#pragma once
// The content of the variables file: a one-line JSON array of {"name", "value"} objects, or the
// initial four characters "{{}}", which are not JSON and so read as no list at all.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

inline constexpr std::string_view kVariablesFileInitial = "{{}}";
// Far beyond what the book stores (a few small values), and small enough to read, copy and write
// without deep recursion.
inline constexpr std::size_t kVariablesFileMaxBytes = 1 << 20;
inline constexpr int kVariablesFileMaxDepth = 64;

struct StoredVariable {
  std::string name;
  nlohmann::json value;  // null when the object has none
  bool operator==(const StoredVariable&) const = default;
};
using StoredVariables = std::vector<StoredVariable>;

// The initial content, allowing white space after it.
bool isVariablesFileInitial(std::string_view text);
// The list, or nothing for the initial content and for text that is not a JSON array (also one
// larger or nesting deeper than the limits above). Elements that are not objects with a string
// "name" carry no variable and are dropped.
std::optional<StoredVariables> decodeVariablesFile(std::string_view text);
// One line, no line break.
std::string encodeVariablesFile(const StoredVariables& list);

}  // namespace shell
