#pragma once
// The languages the book is written in, and which of them a reader's locale asks for.
// English is the fallback: its files sit at the top of the assets folder, and a language's own
// files in the folder named by its code ("es/images/help_content.png").
#include <array>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

namespace plat {

inline constexpr std::array<std::string_view, 4> kLanguages = {"en", "es", "fr", "de"};
inline constexpr std::string_view kFallbackLanguage = "en";

bool isBookLanguage(std::string_view code);

// The book's language for a locale name or language tag ("es_ES.UTF-8", "fr-CA", "de",
// "de_AT@euro"): its language part when the book is written in it, otherwise English ("C",
// "POSIX", "", "pt_BR").
std::string languageOfLocale(std::string_view locale);

// The desktop's locale as the C library reads it for messages: LC_ALL, else LC_MESSAGES, else
// LANG, whichever is first set and not empty.
using Environment = std::function<const char*(const char*)>;
std::string messagesLocale(const Environment& env = [](const char* name) { return std::getenv(name); });

}  // namespace plat
