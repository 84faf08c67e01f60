/*
 * Reduces a locale string to one of the listed language codes, with a fallback for the rest, and
 * finds that string in the environment.
 */
#include "platform/system/language.h"

#include <algorithm>
#include <cctype>

namespace plat {

bool isBookLanguage(std::string_view code) {
  return std::find(kLanguages.begin(), kLanguages.end(), code) != kLanguages.end();
}

std::string languageOfLocale(std::string_view locale) {
  // "FR-ca" is cut to "FR" and lowered to "fr"; without a separator the whole string is the code.
  const std::size_t end = locale.find_first_of("_-.@");
  std::string code(locale.substr(0, end));
  std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
  return isBookLanguage(code) ? code : std::string(kFallbackLanguage);
}

std::string messagesLocale(const Environment& env) {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = env(name);
    if (value && *value) return value;
  }
  return "";
}

}  // namespace plat
