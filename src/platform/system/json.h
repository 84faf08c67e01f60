#pragma once
// JSON through nlohmann-json: the reader yields nothing for invalid text, the writer one line.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace plat {

std::optional<nlohmann::json> parseJson(std::string_view text);
std::string writeJson(const nlohmann::json& value);

}  // namespace plat
