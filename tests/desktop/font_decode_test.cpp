/*
 * Checks text measuring and sound lengths against known values. The font tests cover the sizes
 * TtfFont reports, its rough measure when the font file is missing, and whether the font has the
 * letters of the book's texts in each language. The duration tests write small files into a fresh
 * folder and compare decodedDurationMs with the frame count divided by the rate.
 */
#include "backend/desktop/decode.h"
#include "render/text/ttf_font.h"
#include "support/test_files.h"
#include "platform/core/utf8.h"
#include "platform/system/language.h"
#include "shell/book_words.h"
#include "singalong/verse_texts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(TtfFont, MeasuresTheSystemFont) {
  render::TtfFont font;
  struct Case {
    const char* text;
    double size, w, h;
  } cases[] = {{"helloo", 35, 106, 41}, {"hello ", 45, 125, 53}};
  for (const auto& c : cases) {
    double w = 0, h = 0;
    font.measure(c.text, c.size, w, h);
    EXPECT_EQ(w, c.w) << c.text;
    EXPECT_EQ(h, c.h) << c.text;
  }
  EXPECT_EQ(font.at(35), font.at(35));  // one font per size
}

TEST(TtfFont, MissingFileStillMeasures) {
  render::TtfFont font("/nonexistent/font.ttf");
  double w = 0, h = 0;
  font.measure("abc", 20, w, h);
  EXPECT_GT(w, 0);
  EXPECT_GT(h, 0);
  // measure still gives a positive size when at returns null, so text can be laid out without a
  // font, but code that uses the result of at must check it.
  EXPECT_EQ(font.at(20), nullptr);
}

TEST(TtfFont, TheRoughMeasureCountsLettersNotBytes) {
  render::TtfFont font("/nonexistent/font.ttf");
  auto width = [&](const char* text) {
    double w = 0, h = 0;
    font.measure(text, 20, w, h);
    return w;
  };
  // In UTF-8 the first word is 6 letters in 8 bytes and the second 6 in 6, so a measure by bytes
  // would make the first wider. Below, the ß makes 7 bytes of 6 letters.
  EXPECT_EQ(width("¡Está!"), width("!Esta!"));
  EXPECT_EQ(width("großes"), width("grosss"));
}

// Every letter of every language's song and words is in the font, so no word shows a box.
TEST(TtfFont, TheFontHasEveryLetterOfEveryLanguage) {
  render::TtfFont font;
  TTF_Font* f = font.at(45);
  ASSERT_NE(f, nullptr);
  std::string all;
  for (std::string_view code : plat::kLanguages) {
    const singalong::SongLyrics& song = singalong::lyricsFor(code);
    for (std::string_view line : {song.title, song.titleEnd, song.refrain})
      all += line;
    for (const singalong::AnimalLines* a : {&song.cow, &song.horse, &song.pig})
      for (std::string_view line : {a->names, a->call1, a->call2}) all += line;
    const shell::BookWords& w = shell::wordsFor(code);
    for (std::string_view s : {w.exitTitle, w.exitQuestion, w.no, w.yes, w.photoSavedTitle, w.photoSavedMessage,
                               w.photoFailedTitle, w.photoFailedMessage, w.ok})
      all += s;
  }
  std::set<char32_t> letters;
  for (std::string_view letter : plat::utf8Letters(all)) letters.insert(plat::codePointOf(letter));
  for (char32_t cp : letters) EXPECT_TRUE(TTF_GlyphIsProvided32(f, cp)) << "U+" << std::hex << int(cp);
  // Keeps the test from passing on nothing: had the texts not been gathered, the loop above would
  // have no letter to check. These four are outside ASCII, so they also show that the UTF-8 was
  // split properly.
  EXPECT_TRUE(letters.count(U'¡') && letters.count(U'¿') && letters.count(U'ß') && letters.count(U'é'));
}

TEST(DecodedDuration, WavLengthsAtAnyRate) {
  const fs::path d = render::test::freshDir("decode");
  struct Case {
    int rate, channels, frames;
    double ms;
  } cases[] = {{44100, 2, 44100, 1000}, {22050, 1, 11025, 500}, {48000, 1, 4800, 100}};
  for (const auto& c : cases) {
    // The rate in the name gives each case its own file, so no length can come from an earlier
    // case.
    std::string name = "t";
    name += std::to_string(c.rate) + ".wav";
    const std::string f = (d / name).string();
    render::test::writeWav(f, c.rate, c.channels, c.frames);
    auto ms = desktop::decodedDurationMs(f);
    ASSERT_TRUE(ms) << f;
    EXPECT_NEAR(*ms, c.ms, 0.1) << f;
  }
}

TEST(DecodedDuration, NothingForMissingOrGarbage) {
  const fs::path d = render::test::freshDir("garbage");
  const std::string bad = (d / "bad.mp3").string();
  std::ofstream(bad) << "this is not a sound file at all";
  EXPECT_FALSE(desktop::decodedDurationMs(bad));
  EXPECT_FALSE(desktop::decodedDurationMs((d / "absent.wav").string()));
}

TEST(DecodedDuration, RereadsAFileThatChanged) {
  const fs::path d = render::test::freshDir("changed");
  const std::string f = (d / "s.wav").string();
  render::test::writeWav(f, 44100, 1, 4410);
  EXPECT_NEAR(*desktop::decodedDurationMs(f), 100, 0.1);
  // The path stays the same, so a length remembered by path alone would still be 100 ms. The new
  // one is 8820 / 44100 s = 200 ms.
  render::test::writeWav(f, 44100, 1, 8820);  // new size
  EXPECT_NEAR(*desktop::decodedDurationMs(f), 200, 0.1);
}

}  // namespace
