#include "platform/system/json.h"

namespace plat {

std::optional<nlohmann::json> parseJson(std::string_view text) {
  auto v = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (v.is_discarded()) return std::nullopt;
  return v;
}

namespace {

// Whether the brackets outside strings nest deeper than `limit`. Exact for valid JSON; whatever it
// says about invalid text, the parser rejects that text anyway.
bool nestsDeeper(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return false;
}

}  // namespace

std::optional<nlohmann::json> parseJson(std::string_view text, int maxDepth) {
  if (nestsDeeper(text, maxDepth)) return std::nullopt;
  return parseJson(text);
}

std::string writeJson(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace plat
