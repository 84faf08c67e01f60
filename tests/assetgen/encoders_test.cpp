// What the encoders write decodes back to the same length with the sound in the same place.
#include "audio/encoders.h"
#include "audio/pcm.h"
#include "decoded_audio.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using namespace assetgen::audio;
namespace fs = std::filesystem;

class Encoders : public ::testing::Test {
 protected:
  // A folder of this process's own: CTest runs the tests in parallel processes.
  testsupport::ScratchDir scratch_;
  // Quiet, then a 1 kHz burst from sample `at` for 50 ms, `length` samples in all.
  static Samples burst(std::size_t length, std::size_t at) {
    Samples s(length, 0.0f);
    // The second bound cuts the burst off at the end of a short buffer.
    for (std::size_t i = at; i < at + msToSamples(50) && i < length; ++i)
      s[i] = 0.5f * static_cast<float>(std::sin(2 * 3.14159265 * 1000.0 * (i - at) / kRate));
    return s;
  }
  // Declared after scratch_, because members are initialised in that order and this one reads it.
  fs::path dir_ = scratch_.path();
};

TEST_F(Encoders, Mp3DecodesToExactlyTheEncodedLengthWithNoShift) {
  // At the qualities the book's recordings use: a variable bit rate keeps the exact length too.
  for (int quality : {5, 7})
  for (std::size_t length : {std::size_t{4410}, std::size_t{44100}, std::size_t{123457}}) {
    SCOPED_TRACE(testing::Message() << "quality " << quality << ", " << length << " samples");
    const std::size_t at = length / 3;
    const fs::path file = dir_ / "burst.mp3";
    ASSERT_TRUE(writeMp3(file, burst(length, at), quality));
    EXPECT_FALSE(fs::exists(dir_ / "burst.mp3.part"));
    const testaudio::Decoded d = testaudio::decodeFile(file);
    EXPECT_EQ(d.rate, kRate);
    EXPECT_EQ(d.channels, 1);
    EXPECT_EQ(d.samples.size(), length);
    const auto onsets = testaudio::onsetsMs(d.samples, kRate, 0.05f);
    ASSERT_FALSE(onsets.empty());
    EXPECT_NEAR(onsets.front(), 1000.0 * at / kRate, 1.0);
  }
}

TEST_F(Encoders, SameSoundSameBytes) {
  const Samples s = burst(20000, 5000);
  ASSERT_TRUE(writeMp3(dir_ / "a.mp3", s, 5));
  ASSERT_TRUE(writeMp3(dir_ / "b.mp3", s, 5));
  std::ifstream a(dir_ / "a.mp3", std::ios::binary), b(dir_ / "b.mp3", std::ios::binary);
  const std::string ba((std::istreambuf_iterator<char>(a)), {}), bb((std::istreambuf_iterator<char>(b)), {});
  EXPECT_FALSE(ba.empty());
  EXPECT_EQ(ba, bb);
}

TEST_F(Encoders, WavHoldsTheSamplesAsSixteenBitPcm) {
  // 2.0 is beyond full scale and must come back clamped, not wrapped round. The largest 16-bit
  // value, 32767, reads back as about 0.99997, which the tolerance allows.
  const Samples s = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f};
  ASSERT_TRUE(writeWav(dir_ / "c.wav", s));
  const testaudio::Decoded d = testaudio::decodeFile(dir_ / "c.wav");
  EXPECT_EQ(d.rate, kRate);
  ASSERT_EQ(d.samples.size(), s.size());
  for (std::size_t i = 0; i < s.size(); ++i) EXPECT_NEAR(d.samples[i], std::clamp(s[i], -1.0f, 1.0f), 1e-4f) << i;
}

TEST_F(Encoders, AnUnwritableFolderFailsAndLeavesNothing) {
  EXPECT_FALSE(writeMp3(dir_ / "missing" / "x.mp3", burst(4410, 100), 5));
  EXPECT_FALSE(writeWav(dir_ / "missing" / "x.wav", burst(4410, 100)));
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

}  // namespace
