// The sung words keep step with the lyric display: word k sounds at the sum of delays 1..k.
#include "audio/dsp.h"
#include "audio/pcm.h"
#include "audio/singer.h"
#include "audio/verse_render.h"
#include "audio/word_schedule.h"
#include "decoded_audio.h"
#include "every_language.h"
#include "singalong/verse_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace assetgen::audio;

TEST(SungWords, OnsetsAreTheRunningSumsOfTheDelays) {
  EXPECT_EQ(cumulativeOnsetsMs({500, 360, 700, 100}, 4), (std::vector<int>{500, 860, 1560, 1660}));
  EXPECT_EQ(cumulativeOnsetsMs({500, 360, 700, 100}, 2), (std::vector<int>{500, 860}));
  EXPECT_TRUE(cumulativeOnsetsMs({}, 3).empty());
}

TEST(SungWords, EveryTableEntryIsSungAndEachWordEndsBeforeTheNext) {
  for (const singalong::VerseRecording* verse : testsupport::everyVerseOfEveryLanguage()) {
    const singalong::VerseRecording& v = *verse;
    SCOPED_TRACE(std::string(v.language) + " " + std::string(v.audio));
    const auto words = singalong::splitWords(v.text);
    const auto sung = scheduleVerse(v);
    ASSERT_EQ(sung.size(), v.delays.size());
    int t = 0;
    for (std::size_t k = 0; k < sung.size(); ++k) {
      t += v.delays[k];
      EXPECT_EQ(sung[k].onsetMs, t);
      EXPECT_EQ(sung[k].text, words[k % words.size()]);
      if (k + 1 < sung.size()) {
        EXPECT_LE(sung[k].onsetMs + sung[k].budgetMs + kWordGapMs, t + v.delays[k + 1]);
      }
    }
    EXPECT_GT(verseLengthMs(v), sung.back().onsetMs + sung.back().budgetMs);
  }
  // The hip hop horse recording holds two passes of its 39 words: the second starts 4 s after the first ends.
  const auto horse = scheduleVerse(*singalong::verseForPage(22));
  EXPECT_EQ(horse[39].text, horse[0].text);
  EXPECT_EQ(horse[39].onsetMs - horse[38].onsetMs, 4000);
}

TEST(SungWords, TheVoiceSingsOnTheNoteAndWithinItsBudget) {
  Singer& singer = Singer::instance();
  for (const char* voice : {"en+f5", "en+f2", "es+f5", "fr+f2", "de+f5"})
    for (double midi : {46.0, 50.0, 57.0, 62.0}) {
      SCOPED_TRACE(std::string(voice) + " " + std::to_string(midi));
      const Samples w = singer.sing({"moo,", voice, 0, midiToHz(midi), msToSamples(600)});
      ASSERT_FALSE(w.empty());
      EXPECT_LE(w.size(), msToSamples(600));
      EXPECT_NEAR(estimateF0(w, kRate) / midiToHz(midi), 1.0, 0.03);
    }
  // A word far longer than its slot is squeezed into it; punctuation alone sings nothing.
  EXPECT_LE(singer.sing({"Hallelujah!", "en+f5", 0, 200.0, msToSamples(120)}).size(), msToSamples(120));
  EXPECT_TRUE(singer.sing({"!", "en+f5", 0, 200.0, msToSamples(300)}).empty());
}

TEST(SungWords, LettersBeyondAsciiAreSungAndTheOpeningMarksAreNot) {
  Singer& singer = Singer::instance();
  auto sing = [&](const char* word, const char* voice) {
    return singer.sing({word, voice, 0, 220.0, msToSamples(700)});
  };
  EXPECT_EQ(sing("¡Mira!", "es+f5"), sing("Mira", "es+f5"));
  EXPECT_TRUE(sing("¿¡", "es+f5").empty());
  // A dropped letter would leave "grne", "pr".
  EXPECT_NE(sing("grüne", "de+f5"), sing("grne", "de+f5"));
  EXPECT_NE(sing("pré,", "fr+f5"), sing("pr,", "fr+f5"));
  EXPECT_EQ(sing("«oink»", "es+f5"), sing("oink", "es+f5"));
}

TEST(SungWords, VoiceOnsetsInEveryVerseOfEveryLanguageFallWithin30msOfTheirDelays) {
  for (const singalong::VerseRecording* verse : testsupport::everyVerseOfEveryLanguage()) {
    const singalong::VerseRecording& v = *verse;
    SCOPED_TRACE(std::string(v.language) + " " + std::string(v.audio));
    const Samples stem = renderVoiceStem(v);
    EXPECT_EQ(stem.size(), msToSamples(verseLengthMs(v)));
    const std::vector<double> found = testaudio::onsetsMs(stem, kRate);
    for (const SungWord& w : scheduleVerse(v)) {
      double nearest = 1e9;
      for (double f : found) nearest = std::min(nearest, std::fabs(f - w.onsetMs));
      EXPECT_LE(nearest, 30.0) << "word \"" << w.text << "\" due at " << w.onsetMs << " ms";
    }
    // Nothing sounds before the first word.
    ASSERT_FALSE(found.empty());
    EXPECT_GE(found.front(), v.delays[0] - 30.0);
  }
}

}  // namespace
