#pragma once
// The automation state: one JSON object describing what the book shows and plays now. The engine's
// fields are written here; `app` adds the book's own (timers, volumes, the lyric, ...).
#include "platform/engine.h"

#include <nlohmann/json.hpp>

#include <functional>

namespace headless {

using AppState = std::function<void(nlohmann::json&)>;

nlohmann::json describeState(const plat::Engine& engine, const AppState& app);
// One display object and, for groups, its children; `keys` names objects by their view key.
nlohmann::json describeObject(const plat::DisplayObject& o,
                              const std::unordered_map<const plat::DisplayObject*, std::string>& keys);

}  // namespace headless
