// The verse catalogue: one verse for each genre and animal, the texts' form and the tables that time them.
#include "platform/system/language.h"
#include "singalong/verse_texts.h"

#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace {

using singalong::Animal;
using singalong::Genre;
using singalong::splitWords;
using singalong::VerseRecording;

// Words come out as splitWords leaves them: punctuation stays attached, and a double space gives
// an empty word that counts too.
std::vector<std::string> wordsOf(const VerseRecording& v) { return splitWords(v.text); }

// The verse the variants are measured against, from pages 2 to 4. An animal other than cow or
// horse gets page 4, and the page must exist because the lookup is dereferenced.
const VerseRecording& base(Animal a) {
  const int page = a == Animal::Cow ? 2 : a == Animal::Horse ? 3 : 4;
  return *singalong::verseForPage(page);
}

TEST(LyricsCatalogue, EachGenreSingsToEachAnimalOnceInPageOrderFromItsFolder) {
  const auto& all = singalong::verseRecordings();
  std::set<std::pair<Genre, Animal>> sung;
  int lastPage = 0;
  for (const VerseRecording& v : all) {
    SCOPED_TRACE(std::string(v.audio));
    // Strictly greater, so a repeated page fails as well as one out of order; starting from 0 also
    // requires the first page to be positive.
    EXPECT_GT(v.page, lastPage);
    lastPage = v.page;
    // An insert that adds nothing means the pair was there already. Together with the final count
    // of 15, this proves that no combination is missing or doubled.
    EXPECT_TRUE(sung.insert({v.genre, v.animal}).second) << "sung twice";
    EXPECT_EQ(v.audio.substr(0, v.audio.find('/')), singalong::genreFolder(v.genre));
    // More delays than words is allowed: a recording may sing its text twice. Page 22 has 39 words
    // and 78 delays, and the schedule wraps round to the first word.
    EXPECT_GE(v.delays.size(), wordsOf(v).size()) << "a word without its moment";
    EXPECT_GT(std::accumulate(v.delays.begin(), v.delays.begin() + wordsOf(v).size(), 0), 0);
    // Compares addresses: the lookups must return the catalogue's own entry, not an equal copy.
    EXPECT_EQ(singalong::verseForPage(v.page), &v);
    EXPECT_EQ(singalong::verseForAudio(v.audio), &v);
  }
  EXPECT_EQ(sung.size(), 5u * 3u) << "five genres, three animals";
  // Page 5 lies between pages that have verses, so the lookup must answer null for a gap and not
  // give the nearest verse.
  EXPECT_EQ(singalong::verseForPage(5), nullptr);
  EXPECT_EQ(singalong::verseForAudio("gospel/gospel_horse.mp3"), nullptr);
}

TEST(LyricsCatalogue, TextsAreSingleSpacedWithATrailingSpace) {
  for (const VerseRecording& v : singalong::verseRecordings()) {
    SCOPED_TRACE(v.audio);
    // The closing space lets lines be joined end to end without fusing two words, and splitWords
    // makes no empty word of it.
    EXPECT_EQ(v.text.back(), ' ');
    EXPECT_EQ(v.text.find("  "), std::string::npos);
    for (const std::string& w : wordsOf(v)) EXPECT_FALSE(w.empty());
  }
}

TEST(LyricsCatalogue, VariantsAreBuiltFromTheBaseVerses) {
  for (Animal a : {Animal::Cow, Animal::Horse, Animal::Pig}) {
    const auto b = wordsOf(base(a));
    // Title line of 5, the naming line of 10, the calls of 8 and 10, the title line again (6).
    ASSERT_EQ(b.size(), 39u);
    // Words 0 to 4 return as words 33 to 37. Word 38, the cheer that ends the verse, is left out
    // because the opening line lacks it.
    EXPECT_EQ(std::vector(b.begin(), b.begin() + 5), std::vector(b.begin() + 33, b.begin() + 38));
    const VerseRecording* gospel = singalong::verseForPage(a == Animal::Cow ? 15 : a == Animal::Horse ? 16 : 17);
    const auto g = wordsOf(*gospel);
    // The gospel verse keeps base words 0 to 22, puts one word of its own at 23 in place of the
    // ten-word second call, and ends with base words 33 to 38: 23 + 1 + 6 = 30. The slices below
    // rely on that length.
    ASSERT_EQ(g.size(), 30u);
    EXPECT_EQ(std::vector(g.begin(), g.begin() + 23), std::vector(b.begin(), b.begin() + 23));
    EXPECT_EQ(std::vector(g.begin() + 24, g.end()), std::vector(b.begin() + 33, b.end()));
    EXPECT_EQ(gospel->animal, a);
  }
  const auto cow = wordsOf(base(Animal::Cow));
  auto twice = cow;
  twice.insert(twice.end(), cow.begin(), cow.end());
  EXPECT_EQ(wordsOf(*singalong::verseForPage(21)), twice);
  // Compares the raw text, so punctuation and spacing must match the base verse too, not just the
  // words.
  for (int page : {7, 8, 9, 11, 12, 13, 22, 23})
    EXPECT_EQ(singalong::verseForPage(page)->text, base(singalong::verseForPage(page)->animal).text) << page;
}

TEST(LyricsCatalogue, HipHopTablesRepeatOnePassAfterAFourSecondPause) {
  const auto& d9 = singalong::verseForPage(21)->delays;
  const auto& d10 = singalong::verseForPage(22)->delays;
  ASSERT_EQ(d9.size(), 78u);
  ASSERT_EQ(d10.size(), 78u);
  // Entry 0 is the wait before the first word and differs between the two recordings. Entry 39 is
  // the pause before the second pass, so neither takes part in the comparison below.
  EXPECT_EQ(d9[0], 28200);
  EXPECT_EQ(d10[0], 7800);
  EXPECT_EQ(d9[39], 4000);
  EXPECT_EQ(d10[39], 4000);
  // With k from 1 to 38, k + 39 ends at 77, the last entry.
  for (std::size_t k = 1; k < 39; ++k) {
    EXPECT_EQ(d9[k], d10[k]);
    EXPECT_EQ(d9[k], d9[k + 39]);
    EXPECT_EQ(d10[k], d10[k + 39]);
  }
  // The time from the first word of a pass to its last. On page 21 the second pass therefore
  // starts at 28200 + 23120 + 4000 = 55320 ms, on page 22 at 34920 ms.
  EXPECT_EQ(std::accumulate(d9.begin() + 1, d9.begin() + 39, 0), 23120);
}

// The rules every language's lyrics keep: each line has the words its place in the tables needs,
// no word is empty, and every verse of the language has exactly the words its table times.
TEST(LyricsCatalogue, EveryLanguagesLinesHaveTheWordCountsOfEveryTable) {
  ASSERT_EQ(singalong::songLyrics().size(), plat::kLanguages.size());
  for (std::string_view code : plat::kLanguages) {
    const singalong::SongLyrics& song = singalong::lyricsFor(code);
    SCOPED_TRACE(std::string(code));
    // lyricsFor falls back to English for a code it lacks, so without this check a missing
    // translation would go through the rest as English.
    EXPECT_EQ(song.language, code);
    EXPECT_FALSE(song.voice.empty());
    // Checks the form of a line and returns its word count for the caller to compare. The line
    // must not be empty, as its last character is read.
    auto words = [](std::string_view line) {
      EXPECT_EQ(line.back(), ' ') << line;
      EXPECT_EQ(line.find("  "), std::string_view::npos) << line;
      const auto w = splitWords(line);
      for (const std::string& word : w) EXPECT_FALSE(word.empty()) << line;
      return w.size();
    };
    for (const singalong::AnimalLines* a : {&song.cow, &song.horse, &song.pig}) {
      // In the order the verse sings them, which must also be the order of kBaseLineWords, since
      // both are read with the same index.
      const std::string_view lines[] = {song.title, a->names, a->call1, a->call2, song.titleEnd};
      for (std::size_t i = 0; i < std::size(lines); ++i)
        EXPECT_EQ(words(lines[i]), singalong::kBaseLineWords[i]) << "\"" << lines[i] << "\"";
    }
    EXPECT_EQ(words(song.refrain), singalong::kRefrainWords);
    // The title line again, then the cheer.
    EXPECT_TRUE(song.titleEnd.starts_with(song.title));

    const auto& verses = singalong::verseRecordings(code);
    ASSERT_EQ(verses.size(), singalong::verseRecordings().size());
    for (std::size_t i = 0; i < verses.size(); ++i) {
      const VerseRecording& v = verses[i];
      const VerseRecording& english = singalong::verseRecordings()[i];
      SCOPED_TRACE(v.audio);
      EXPECT_EQ(v.language, code);
      EXPECT_EQ(v.page, english.page);
      EXPECT_EQ(v.audio, english.audio);
      // The same table by address, not merely equal numbers: a change to the English timing moves
      // the words of the other editions with it, so their word counts have to stay equal.
      EXPECT_EQ(&v.delays, &english.delays);
      // The words the table times: 39, 30 for the gospel verses, 78 for the hip hop cow.
      EXPECT_EQ(wordsOf(v).size(), wordsOf(english).size());
      EXPECT_GE(v.delays.size(), wordsOf(v).size());
      EXPECT_EQ(singalong::verseForPage(v.page, code), &v);
    }
  }
  // A language without lyrics sings in English.
  EXPECT_EQ(&singalong::verseRecordings("pt"), &singalong::verseRecordings());
  // The fallback keeps its own language code, which is how a caller can tell it from real lyrics.
  EXPECT_EQ(singalong::lyricsFor("pt").language, "en");
}

// Spaces at either end add no word, but a doubled space inside does. Such an empty word would take
// a delay of its own and shift the words after it by one place, which is why the catalogue tests
// forbid double spaces.
TEST(LyricsCatalogue, SplittingFollowsTheSeparatorRules) {
  using V = std::vector<std::string>;
  EXPECT_EQ(splitWords("a b "), (V{"a", "b"}));
  EXPECT_EQ(splitWords(" a b"), (V{"a", "b"}));
  EXPECT_EQ(splitWords("a  b"), (V{"a", "", "b"}));
  EXPECT_EQ(splitWords(""), V{});
  EXPECT_EQ(splitWords("moo,"), V{"moo,"});
}

}  // namespace
