// The recordings of the built book: every one decodes, verses outlast their last word, loops join.
#include "audio/audio_files.h"
#include "audio/pcm.h"
#include "audio/word_schedule.h"
#include "decoded_audio.h"
#include "singalong/verse_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

using namespace assetgen::audio;
namespace fs = std::filesystem;

const fs::path kAudio = fs::path(FARM_ASSETS_DIR) / "audio";

class BuiltAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kAudio)) GTEST_SKIP() << "no generated audio in " << kAudio << " (assets off)";
  }
};

TEST_F(BuiltAudio, EveryRecordingDecodesAtTheBookRateAndIsNotSilent) {
  ASSERT_EQ(audioFiles().size(), 25u);
  for (const AudioFile& f : audioFiles()) {
    SCOPED_TRACE(f.path);
    const testaudio::Decoded d = testaudio::decodeFile(kAudio / f.path);
    ASSERT_FALSE(d.samples.empty());
    EXPECT_EQ(d.rate, kRate);
    float peak = 0;
    for (float x : d.samples) peak = std::max(peak, std::fabs(x));
    EXPECT_GT(peak, 0.2f);
    EXPECT_LE(peak, 1.0f);
  }
}

TEST_F(BuiltAudio, EachVerseLastsExactlyItsLengthAndOutlastsItsLastWord) {
  for (const book::VerseRecording& v : book::verseRecordings()) {
    SCOPED_TRACE(v.audio);
    const testaudio::Decoded d = testaudio::decodeFile(kAudio / std::string(v.audio));
    const auto sung = scheduleVerse(v);
    EXPECT_EQ(d.samples.size(), msToSamples(verseLengthMs(v)));
    EXPECT_GT(d.samples.size(), msToSamples(sung.back().onsetMs + sung.back().budgetMs));
  }
}

TEST_F(BuiltAudio, HomeLoopsJoinWithoutAJump) {
  for (book::Genre g : {book::Genre::Standard, book::Genre::Rock, book::Genre::RhythmAndBlues, book::Genre::Gospel,
                        book::Genre::HipHop}) {
    const std::string folder(book::genreFolder(g));
    SCOPED_TRACE(folder);
    const auto s = testaudio::decodeFile(kAudio / (folder + "/" + folder + "_loop.mp3")).samples;
    ASSERT_GT(s.size(), 1000u);
    std::vector<float> steps;
    for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    EXPECT_LE(std::fabs(s.front() - s.back()), steps[steps.size() * 99 / 100]);
  }
}

}  // namespace
