#pragma once
// JSON through nlohmann-json: the reader yields nothing for invalid text, the writer one line.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace plat {

std::optional<nlohmann::json> parseJson(std::string_view text);
// The same, and nothing for text whose arrays and objects nest deeper than `maxDepth`, so that
// what it yields can be copied, written and freed without deep recursion.
std::optional<nlohmann::json> parseJson(std::string_view text, int maxDepth);
std::string writeJson(const nlohmann::json& value);

// The text with every byte that is not part of well-formed UTF-8 written as "\xHH", so it can go
// into JSON without loss of what it was.
std::string escapeNonUtf8(std::string_view text);
// The same for every string and key in the value.
void escapeNonUtf8(nlohmann::json& value);

}  // namespace plat
