/*
 * Turns the words for keys and key phases into enum values by exact, case-sensitive comparison; a
 * word that matches none gives nullopt.
 */
#include "platform/input/keys.h"

namespace plat {

std::optional<Key> keyNamed(std::string_view name) {
  if (name == "back") return Key::Back;
  if (name == "volumeUp") return Key::VolumeUp;
  if (name == "volumeDown") return Key::VolumeDown;
  if (name == "menu") return Key::Menu;
  return std::nullopt;
}

std::optional<KeyPhase> keyPhaseNamed(std::string_view name) {
  if (name == "down") return KeyPhase::Down;
  if (name == "up") return KeyPhase::Up;
  return std::nullopt;
}

}  // namespace plat
