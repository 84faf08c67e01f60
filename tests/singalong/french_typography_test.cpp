// French sets a no-break thin space before ! ? : ; in the song and on every board, and the
// song's words are split at plain spaces only, so a mark is never sung as a word of its own.
#include "shell/book_words.h"
#include "singalong/verse_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kThinSpace = "\u202F";

// Each mark that wants a thin space and is not given one, with the text around it.
std::vector<std::string> marksWithoutThinSpace(std::string_view text) {
  std::vector<std::string> faults;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (std::string_view("!?:;").find(text[i]) == std::string_view::npos) continue;
    if (i < kThinSpace.size() || text.substr(i - kThinSpace.size(), kThinSpace.size()) != kThinSpace)
      faults.emplace_back(text.substr(i < 12 ? 0 : i - 12, 14));
  }
  return faults;
}

TEST(FrenchTypography, EveryMarkOfTheSongAndTheBoardsHasItsThinSpace) {
  const singalong::SongLyrics& song = singalong::lyricsFor("fr");
  std::vector<std::string_view> texts = {song.title, song.titleEnd, song.refrain};
  for (const singalong::AnimalLines* a : {&song.cow, &song.horse, &song.pig})
    texts.insert(texts.end(), {a->names, a->call1, a->call2});
  const shell::BookWords& words = shell::wordsFor("fr");
  texts.insert(texts.end(), {words.recorderLine1, words.recorderLine2, words.optionsHeading});
  texts.insert(texts.end(), words.helpText.begin(), words.helpText.end());
  texts.insert(texts.end(), words.aboutText.begin(), words.aboutText.end());
  texts.insert(texts.end(), words.optionsNote.begin(), words.optionsNote.end());
  for (std::string_view text : texts)
    for (const std::string& fault : marksWithoutThinSpace(text)) ADD_FAILURE() << "no thin space: \"" << fault << "\"";
}

TEST(FrenchTypography, NoSungWordIsAMarkOfItsOwn) {
  for (const singalong::VerseRecording& verse : singalong::verseRecordings("fr"))
    for (const std::string& word : singalong::splitWords(verse.text, ' ')) {
      EXPECT_NE(word.substr(0, kThinSpace.size()), kThinSpace) << verse.audio << ": \"" << word << "\"";
      EXPECT_EQ(std::string_view("!?:;").find(word.front()), std::string_view::npos) << verse.audio << ": \"" << word << "\"";
    }
}

}  // namespace
