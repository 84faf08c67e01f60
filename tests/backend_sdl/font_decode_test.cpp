/*
 * Pins text sizes and sound lengths to known numbers. The font cases expect exact sizes, and still
 * a usable measurement when the font file does not exist. The duration cases write WAV files of a
 * chosen frame count into a fresh folder, so the right length is known beforehand, then try
 * garbage, an absent path and a rewritten file.
 */
#include "backend/sdl/decode.h"
#include "backend/sdl/ttf_font.h"
#include "backend_sdl/test_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(TtfFont, MeasuresTheSystemFont) {
  sdlb::TtfFont font;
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
  sdlb::TtfFont font("/nonexistent/font.ttf");
  double w = 0, h = 0;
  font.measure("abc", 20, w, h);
  EXPECT_GT(w, 0);
  EXPECT_GT(h, 0);
  EXPECT_EQ(font.at(20), nullptr);
}

TEST(DecodedDuration, WavLengthsAtAnyRate) {
  const fs::path d = sdlb::test::freshDir("decode");
  struct Case {
    int rate, channels, frames;
    // Expected length is 1000 * frames / rate whatever the channel count: 11025 / 22050 gives 500
    // ms. Counting samples as frames would make the stereo case 2000.
    double ms;
  } cases[] = {{44100, 2, 44100, 1000}, {22050, 1, 11025, 500}, {48000, 1, 4800, 100}};
  for (const auto& c : cases) {
    std::string name = "t";
    name += std::to_string(c.rate) + ".wav";
    const std::string f = (d / name).string();
    sdlb::test::writeWav(f, c.rate, c.channels, c.frames);
    auto ms = sdlb::decodedDurationMs(f);
    ASSERT_TRUE(ms) << f;
    EXPECT_NEAR(*ms, c.ms, 0.1) << f;
  }
}

TEST(DecodedDuration, NothingForMissingOrGarbage) {
  const fs::path d = sdlb::test::freshDir("garbage");
  const std::string bad = (d / "bad.mp3").string();
  std::ofstream(bad) << "this is not a sound file at all";
  EXPECT_FALSE(sdlb::decodedDurationMs(bad));
  EXPECT_FALSE(sdlb::decodedDurationMs((d / "absent.wav").string()));
}

TEST(DecodedDuration, RereadsAFileThatChanged) {
  const fs::path d = sdlb::test::freshDir("changed");
  const std::string f = (d / "s.wav").string();
  sdlb::test::writeWav(f, 44100, 1, 4410);
  EXPECT_NEAR(*sdlb::decodedDurationMs(f), 100, 0.1);
  // The path stays the same while the frames double, so a length remembered by path alone would
  // still read 100.
  sdlb::test::writeWav(f, 44100, 1, 8820);  // new size
  EXPECT_NEAR(*sdlb::decodedDurationMs(f), 200, 0.1);
}

}  // namespace
