// The recordings of the built book: every one decodes, verses outlast their last word, loops join.
#include "audio/audio_files.h"
#include "audio/pcm.h"
#include "audio/word_schedule.h"
#include "backend/desktop/decode.h"
#include "decoded_audio.h"
#include "every_language.h"
#include "singalong/verse_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

using namespace assetgen::audio;
namespace fs = std::filesystem;

const fs::path kAssets = fs::path(FARM_ASSETS_DIR);
const fs::path kAudio = kAssets / "audio";

// A verse's recording: English at the top of the assets, each other language in its folder.
fs::path recordingOf(const singalong::VerseRecording& v) {
  const fs::path folder = v.language == "en" ? kAssets : kAssets / std::string(v.language);
  return folder / "audio" / std::string(v.audio);
}

class BuiltAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kAudio)) GTEST_SKIP() << "no generated audio in " << kAudio << " (assets off)";
  }
};

TEST_F(BuiltAudio, EveryRecordingDecodesAtTheBookRateAndIsNotSilent) {
  // 25 English and shared sounds, 15 bands, 15 verses in each other language.
  ASSERT_EQ(audioFiles().size(), 40u + 15u * (singalong::songLyrics().size() - 1));
  for (const AudioFile& f : audioFiles()) {
    SCOPED_TRACE(outputPath(f));
    const testaudio::Decoded d = testaudio::decodeFile(kAssets / outputPath(f));
    ASSERT_FALSE(d.samples.empty());
    EXPECT_EQ(d.rate, kRate);
    float peak = 0;
    for (float x : d.samples) peak = std::max(peak, std::fabs(x));
    EXPECT_GT(peak, 0.2f);
    EXPECT_LE(peak, 1.0f);
  }
}

TEST_F(BuiltAudio, EachVerseLastsExactlyItsLengthAndOutlastsItsLastWord) {
  for (const singalong::VerseRecording* verse : testsupport::everyVerseOfEveryLanguage()) {
    const singalong::VerseRecording& v = *verse;
    SCOPED_TRACE(recordingOf(v).string());
    const testaudio::Decoded d = testaudio::decodeFile(recordingOf(v));
    const auto sung = scheduleVerse(v);
    EXPECT_EQ(d.samples.size(), msToSamples(verseLengthMs(v)));
    EXPECT_GT(d.samples.size(), msToSamples(sung.back().onsetMs + sung.back().budgetMs));
  }
}

TEST_F(BuiltAudio, EachBandLastsItsVerseAndIsTheVerseWithoutTheVoice) {
  for (const singalong::VerseRecording& v : singalong::verseRecordings()) {
    SCOPED_TRACE(std::string(v.audio));
    const testaudio::Decoded verse = testaudio::decodeFile(recordingOf(v));
    const testaudio::Decoded band = testaudio::decodeFile(kAudio / singalong::bandAudio(v));
    ASSERT_EQ(band.samples.size(), verse.samples.size());
    // Before the first word the two are the same bed; under the words the voice is what differs.
    const std::size_t firstWord = msToSamples(v.delays.front());
    double before = 0, beforeBed = 0, under = 0;
    for (std::size_t i = 0; i < verse.samples.size(); ++i) {
      const double d = verse.samples[i] - band.samples[i];
      (i + msToSamples(50) < firstWord ? before : under) += d * d;
      if (i + msToSamples(50) < firstWord) beforeBed += static_cast<double>(band.samples[i]) * band.samples[i];
    }
    // The band is encoded at a lower quality than the verse: their coding noise differs (a few
    // percent of the bed's energy), where another bed or a shifted one would differ by twice it.
    EXPECT_LT(before, 0.15 * beforeBed + 1e-3);
    EXPECT_GT(under, 1.0);
  }
}

TEST_F(BuiltAudio, TheBooksOwnDecoderGivesEveryVerseItsExactLength) {
  // Without the LAME tag a decoded verse would come out about 1,800 samples (40 ms) longer.
  for (const singalong::VerseRecording* verse : testsupport::everyVerseOfEveryLanguage()) {
    const singalong::VerseRecording& v = *verse;
    SCOPED_TRACE(recordingOf(v).string());
    const auto ms = desktop::decodedDurationMs(recordingOf(v).string());
    ASSERT_TRUE(ms.has_value());
    EXPECT_NEAR(*ms, verseLengthMs(v), 1.0);
  }
}

// Energy of the sample-to-sample steps in 10 ms around `at`, reading the loop round its end.
double stepEnergyAround(const std::vector<float>& s, std::size_t at) {
  const long n = static_cast<long>(s.size()), half = static_cast<long>(msToSamples(5));
  double e = 0;
  for (long i = static_cast<long>(at) - half; i < static_cast<long>(at) + half; ++i) {
    const float d = s[((i % n) + n) % n] - s[(((i - 1) % n) + n) % n];
    e += d * d;
  }
  return e;
}

TEST_F(BuiltAudio, HomeLoopsJoinWithoutAClick) {
  // The loop point is a downbeat, as is the middle of the eight bars with the same drums: a click
  // at the join would show as far more high-frequency energy there than in the middle.
  for (singalong::Genre g : {singalong::Genre::Standard, singalong::Genre::Rock, singalong::Genre::RhythmAndBlues,
                             singalong::Genre::Gospel, singalong::Genre::HipHop}) {
    const std::string folder(singalong::genreFolder(g));
    SCOPED_TRACE(folder);
    const auto s = testaudio::decodeFile(kAudio / (folder + "/" + folder + "_loop.mp3")).samples;
    ASSERT_GT(s.size(), 1000u);
    EXPECT_LE(stepEnergyAround(s, 0), 2.0 * stepEnergyAround(s, s.size() / 2));
  }
}

}  // namespace
