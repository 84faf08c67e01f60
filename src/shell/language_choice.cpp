/*
 * Reads the saved language and switches the running book to another. Both readers pass through one
 * check, so a value of the wrong type or an unknown code counts as no choice. Switching saves
 * first, then changes the engine, then drops the scenes built with the old words.
 */
#include "shell/language_choice.h"

#include "platform/system/language.h"
#include "shell/plix_vars.h"

namespace shell {

namespace {

std::optional<std::string> bookLanguageIn(const std::optional<nlohmann::json>& value) {
  // The type test has to come before `get<std::string>()`, which throws on a value that is not a
  // string.
  if (!value || !value->is_string() || !plat::isBookLanguage(value->get<std::string>())) return std::nullopt;
  return value->get<std::string>();
}

}  // namespace

std::optional<std::string> storedLanguage(VariablesStore& store) { return bookLanguageIn(store.get(kLanguageVariable)); }

std::optional<std::string> storedLanguage(std::string_view storeContent) {
  const auto list = decodeVariablesFile(storeContent);
  if (!list) return std::nullopt;
  for (const StoredVariable& v : *list)
    if (v.name == kLanguageVariable) return bookLanguageIn(v.value);
  return std::nullopt;
}

void chooseLanguage(SceneManager& scenes, VariablesStore& store, const std::string& code) {
  if (!plat::isBookLanguage(code)) return;
  store.set(kLanguageVariable, code);
  // Choosing the language already in use is still saved, but no scene is dropped.
  if (code == scenes.engine.language()) return;
  scenes.engine.setLanguage(code);
  for (const std::string& name : scenes.engine.director.sceneNames())
    if (name != scenes.getCurrent()) scenes.removeScene(name);
}

}  // namespace shell
