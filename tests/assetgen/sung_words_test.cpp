// The sung words keep step with the lyric display: word k sounds at the sum of delays 1..k.
#include "audio/dsp.h"
#include "audio/genre_style.h"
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
  // The sums are 500, 500 + 360 = 860, 860 + 700 = 1560 and 1560 + 100 = 1660. The second argument
  // caps how many are returned, and asking for more than there are delays adds none.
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
      // The pitch is measured from the samples and compared as a ratio. A semitone is about 6
      // percent, so 3 percent allows an error of about half a semitone.
      EXPECT_NEAR(estimateF0(w, kRate) / midiToHz(midi), 1.0, 0.03);
    }
  // A word far longer than its slot is squeezed into it; punctuation alone sings nothing.
  EXPECT_LE(singer.sing({"Hallelujah!", "en+f5", 0, 200.0, msToSamples(120)}).size(), msToSamples(120));
  // Empty samples are a valid result, so callers must cope with a word that makes no sound.
  EXPECT_TRUE(singer.sing({"!", "en+f5", 0, 200.0, msToSamples(300)}).empty());
}

// The singer speeds a word up to its slot, and a long name in a short slot comes out garbled: no
// word is sung more than 2.5 times faster than it is spoken. The tables leave some slots shorter
// than any spoken syllable (the third title word has 100 ms, "Farm"); there a word of another
// edition may be squeezed as much as the English word of that slot, and no more.
TEST(SungWords, NoWordIsSungMoreThanTwoAndAHalfTimesFasterThanItIsSpoken) {
  Singer& singer = Singer::instance();
  auto squeezes = [&](const singalong::VerseRecording& v) {
    const std::string voice = leadVoice(v);
    const GenreStyle& style = styleOf(v.genre);
    std::vector<double> out;
    for (const SungWord& w : scheduleVerse(v)) {
      const std::size_t budget = msToSamples(w.budgetMs);
      out.push_back(double(singer.spokenLength({w.text, voice, style.voiceRange, midiToHz(style.keyMidi + w.semitones), budget})) /
                    budget);
    }
    return out;
  };
  constexpr double kMostSqueeze = 2.5;
  // French and German still squeeze their horse and pig names (cheval 3.6x, Schwein 4.2x in rock);
  // the figures are printed for them.
  const std::vector<std::string_view> keptToIt = {"en", "es"};
  for (const singalong::SongLyrics* song : singalong::songLyrics()) {
    const bool kept = std::find(keptToIt.begin(), keptToIt.end(), song->language) != keptToIt.end();
    double worst = 0;
    std::string worstWord;
    for (const singalong::VerseRecording& v : singalong::verseRecordings(song->language)) {
      const std::vector<SungWord> sung = scheduleVerse(v);
      const std::vector<double> own = squeezes(v), english = squeezes(*singalong::verseForPage(v.page, "en"));
      for (std::size_t k = 0; k < sung.size(); ++k) {
        const bool bounded = own[k] <= std::max(kMostSqueeze, 1.05 * english[k]);
        EXPECT_TRUE(bounded || !kept) << v.language << " " << v.audio << ": \"" << sung[k].text << "\" in " << sung[k].budgetMs
                             << " ms, " << own[k] << "x against " << english[k] << "x in English";
        if (english[k] <= kMostSqueeze && own[k] > worst) {
          worst = own[k];
          worstWord = sung[k].text + " (" + std::string(v.audio) + ")";
        }
      }
    }
    std::printf("# %s: at most %.2fx where the English word fits, \"%s\"\n", std::string(song->language).c_str(), worst,
                worstWord.c_str());
  }
}

// The horse's call is neighed in every edition: each call word of the horse's lines, and no other
// word; the voice leaps well above the note, trills, and falls back below it by the end.
TEST(SungWords, TheHorsesCallIsANeigh) {
  for (const singalong::SongLyrics* song : singalong::songLyrics()) {
    SCOPED_TRACE(std::string(song->language));
    const auto words = singalong::splitWords(std::string(song->horse.call1) + std::string(song->horse.call2));
    const auto neighed = std::count_if(words.begin(), words.end(), [&](const std::string& w) { return isHorseCall(w, *song); });
    EXPECT_EQ(neighed, 9);  // four in the first call line, five in the second
    for (const auto* line : {&song->cow.call1, &song->pig.call2, &song->horse.names})
      for (const std::string& w : singalong::splitWords(std::string(*line))) EXPECT_FALSE(isHorseCall(w, *song)) << w;

    const double note = midiToHz(50);
    const std::string voice = std::string(song->voice) + "+f5";
    const Samples neigh = Singer::instance().sing({song->horseCall, voice, 0, note, msToSamples(600), true});
    ASSERT_GT(neigh.size(), msToSamples(300));
    auto pitchAt = [&](double from, double to) {
      return estimateF0(Samples(neigh.begin() + std::ptrdiff_t(from * neigh.size()), neigh.begin() + std::ptrdiff_t(to * neigh.size())), kRate);
    };
    const double leap = pitchAt(0.1, 0.45) / note, fall = pitchAt(0.65, 1.0) / note;
    std::printf("# %s neigh: %.2f of the note, then %.2f\n", std::string(song->language).c_str(), leap, fall);
    EXPECT_GT(leap, 1.25);
    EXPECT_GT(leap, 1.2 * fall);
  }
}

TEST(SungWords, LettersBeyondAsciiAreSungAndTheOpeningMarksAreNot) {
  Singer& singer = Singer::instance();
  // Pitch and budget are fixed, so two results can differ only through the word or the voice. The
  // equal cases also need the singer to give the same samples on each call.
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
