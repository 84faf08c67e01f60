#pragma once
// Hardware keys. Their names ("back", "volumeUp", "volumeDown", "menu"; phases "down" and "up")
// are read only where keys come in as words: the automation script.
#include <optional>
#include <string_view>

namespace plat {

enum class Key { Back, VolumeUp, VolumeDown, Menu };
enum class KeyPhase { Down, Up };

std::optional<Key> keyNamed(std::string_view name);
std::optional<KeyPhase> keyPhaseNamed(std::string_view name);

}  // namespace plat
