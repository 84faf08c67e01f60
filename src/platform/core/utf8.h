#pragma once
// Letters of UTF-8 text: a letter is one code point, one to four bytes ("é" is two, "¿" two).
#include <cstddef>
#include <string_view>
#include <vector>

namespace plat {

// Bytes in the sequence that starts with `lead` (1 for a stray continuation byte).
inline std::size_t utf8SequenceLength(unsigned char lead) {
  return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

// The text split into letters, each a view of its bytes; a sequence cut short at the end is one letter.
inline std::vector<std::string_view> utf8Letters(std::string_view text) {
  std::vector<std::string_view> out;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = utf8SequenceLength(static_cast<unsigned char>(text[i]));
    if (n > text.size() - i) n = text.size() - i;
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

inline char32_t codePointOf(std::string_view letter) {
  if (letter.empty()) return 0;
  const auto lead = static_cast<unsigned char>(letter[0]);
  if (letter.size() == 1) return lead;
  char32_t cp = lead & (0x7F >> letter.size());
  for (std::size_t k = 1; k < letter.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(letter[k]) & 0x3F);
  return cp;
}

}  // namespace plat
