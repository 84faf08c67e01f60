#pragma once
// The reader's own choice of language, kept in the variables store as "language". It decides over
// the language a backend starts the book in (the system's locale, --language, ?language=); a store
// without it, or with a value that is none of the book's languages, leaves that one.
#include "shell/scene_manager.h"
#include "shell/variables_store.h"

#include <optional>
#include <string>
#include <string_view>

namespace shell {

inline constexpr const char* kLanguageVariable = "language";

// The stored choice when it is one of plat::kLanguages.
std::optional<std::string> storedLanguage(VariablesStore& store);
// The same from the store's content (the text of VariablesStore::kFile), for a backend that
// chooses which edition's files to load before the book starts.
std::optional<std::string> storedLanguage(std::string_view storeContent);

// Stores `code` and makes it the book's language from the next page shown on: every scene but the
// shown one is removed, so each is built afresh with the language's words, pictures and sounds.
void chooseLanguage(SceneManager& scenes, VariablesStore& store, const std::string& code);

}  // namespace shell
