#pragma once
// One language's words for the song: every verse of that language is built from these lines.
// The delay tables time each line word by word, so a line must have exactly the words listed
// beside it (words are split at single spaces; every line ends with a space). A word is sung as
// one note at its moment, so a short slot wants a short word: the third title word has 100 ms, the
// eighth of the naming line 150 ms ("the" in "eats the green grass").
#include <array>
#include <string_view>

namespace singalong {

struct AnimalLines {
  std::string_view names;  // 10 words: look, here is the animal, what it does
  std::string_view call1;  // 8 words: "and the cow says" and the call four times
  std::string_view call2;  // 10 words: big call, small call, call, call, a call for you
};

struct SongLyrics {
  std::string_view language;  // the language code, as in plat::kLanguages
  std::string_view voice;     // the voice synthesiser's voice for the language
  std::string_view title;     // 5 words: sing along, Farm Chorus, sing
  std::string_view titleEnd;  // 6 words: the title line and a cheer
  std::string_view refrain;   // 1 word: the gospel verses' fourth line
  AnimalLines cow, horse, pig;
  // The horse's call as the call lines write it ("neigh"): the voice sings it as a neigh.
  std::string_view horseCall;
};

// Words per line, in verse order: title, names, call1, call2, titleEnd; and the refrain.
inline constexpr std::array<std::size_t, 5> kBaseLineWords = {5, 10, 8, 10, 6};
inline constexpr std::size_t kRefrainWords = 1;

// One source per language (verse_texts.cpp, verse_texts_es.cpp, ...).
const SongLyrics& englishLyrics();
const SongLyrics& spanishLyrics();
const SongLyrics& frenchLyrics();
const SongLyrics& germanLyrics();

}  // namespace singalong
