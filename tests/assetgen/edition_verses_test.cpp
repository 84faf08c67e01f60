// Each edition ships the verse sung from its own words: the recording in a language's folder
// follows that language's voice, sung afresh from its lyrics, far more closely than the English
// one (a recording copied from another edition, or sung in the previous voice, fails). And a voice
// espeak-ng lacks stops the generator instead of leaving another voice singing.
#include "audio/pcm.h"
#include "audio/singer.h"
#include "audio/verse_render.h"
#include "decoded_audio.h"
#include "singalong/verse_texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

using namespace assetgen::audio;
namespace fs = std::filesystem;

const fs::path kAssets = fs::path(FARM_ASSETS_DIR);

// How much of `recording` the voice `stem` explains: their normalised correlation where the stem
// sings, at no lag (the words sit at the same moments in every edition).
double likeness(const std::vector<float>& recording, const Samples& stem) {
  double xy = 0, xx = 0, yy = 0;
  for (std::size_t i = 0; i < std::min(recording.size(), stem.size()); ++i) {
    xy += double(recording[i]) * stem[i];
    xx += double(recording[i]) * recording[i] * (stem[i] != 0);
    yy += double(stem[i]) * stem[i];
  }
  return xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0;
}

TEST(EditionVerses, EachLanguagesRecordingIsSungFromItsOwnWords) {
  if (!fs::exists(kAssets / "audio")) GTEST_SKIP() << "no generated audio in " << kAssets;
  singAllVersesInOrder();  // the voice as the generator sang it
  double weakest = 1, closestToEnglish = 0;
  for (const singalong::SongLyrics* song : singalong::songLyrics()) {
    if (song->language == "en") continue;
    for (const singalong::VerseRecording& v : singalong::verseRecordings(song->language)) {
      SCOPED_TRACE(std::string(v.language) + "/audio/" + std::string(v.audio));
      const testaudio::Decoded shipped = testaudio::decodeFile(kAssets / std::string(v.language) / "audio" / std::string(v.audio));
      ASSERT_FALSE(shipped.samples.empty());
      const double own = likeness(shipped.samples, renderVoiceStem(v));
      const double english = likeness(shipped.samples, renderVoiceStem(*singalong::verseForPage(v.page, "en")));
      EXPECT_GT(own, 0.5);
      EXPECT_GT(own, 2 * std::abs(english));
      weakest = std::min(weakest, own);
      closestToEnglish = std::max(closestToEnglish, std::abs(english));
    }
  }
  std::printf("# own voice at least %.2f, the English voice at most %.2f\n", weakest, closestToEnglish);
}

TEST(EditionVerses, AVoiceEspeakLacksIsMissingAndSingsNothing) {
  Singer& singer = Singer::instance();
  for (const singalong::SongLyrics* song : singalong::songLyrics())
    for (const std::string& voice : versesVoices(*song)) EXPECT_TRUE(singer.hasVoice(voice)) << voice;
  EXPECT_TRUE(missingVoices(singalong::songLyrics()).empty());

  singalong::SongLyrics unknown = singalong::spanishLyrics();
  unknown.voice = "no-such-voice";
  const std::vector<std::string> missing = missingVoices({&singalong::englishLyrics(), &unknown});
  ASSERT_FALSE(missing.empty());
  for (const std::string& voice : missing) EXPECT_EQ(voice.rfind("no-such-voice+", 0), 0u) << voice;
  // After a word in a voice it has, a word in one it lacks is silence, not the voice before.
  ASSERT_FALSE(singer.sing({"hola", "es+f5", 0, 220, msToSamples(500)}).empty());
  EXPECT_TRUE(singer.sing({"hola", "no-such-voice+f5", 0, 220, msToSamples(500)}).empty());
}

}  // namespace
