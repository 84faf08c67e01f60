#include "backend/desktop/sound_decoder.h"
#include "platform/audio/sound_length.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

std::vector<std::uint8_t> bytesOf(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every sound of the book: the length from the headers is the one the desktop decoder plays.
TEST(SoundLength, BookSoundsHaveTheDecodersLength) {
  int checked = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(std::string(FARM_ASSETS_DIR) + "/audio")) {
    const std::string f = e.path().string();
    const auto want = desktop::headerLengthMs(f);
    if (!want) continue;
    const auto bytes = bytesOf(e.path());
    const auto got = plat::soundLengthMs(f, bytes.data(), bytes.size());
    ASSERT_TRUE(got) << f;
    EXPECT_NEAR(*got, *want, 0.5) << f;
    ++checked;
  }
  EXPECT_GT(checked, 10);
}

// A cut-off or foreign file gives what its headers still tell, or nothing; never a read past it.
TEST(SoundLength, DamagedFiles) {
  const auto mp3 = bytesOf(std::string(FARM_ASSETS_DIR) + "/audio/camera-click.mp3");
  const auto wav = bytesOf(std::string(FARM_ASSETS_DIR) + "/audio/digital_next_button.wav");
  ASSERT_GT(mp3.size(), 1000u);
  ASSERT_GT(wav.size(), 1000u);
  const std::vector<std::uint8_t> noise(4000, 0x55);
  struct Case {
    const char* name;
    const std::vector<std::uint8_t>& data;
    std::size_t size;
    bool known;
  } cases[] = {
      {"x.mp3", mp3, 0, false},   {"x.mp3", mp3, 3, false},        {"x.mp3", noise, noise.size(), false},
      {"x.wav", wav, 20, false},  {"x.wav", noise, noise.size(), false}, {"x.ogg", noise, noise.size(), false},
      {"x.WAV", wav, wav.size(), true}, {"x.wav", wav, wav.size() / 2, true},
      // A recording is a WAV under a name of its own; an MP3 is known by its first bytes too.
      {"page_19.pcm", wav, wav.size(), true}, {"x.bin", mp3, mp3.size(), true},
  };
  for (const auto& c : cases) {
    const auto got = plat::soundLengthMs(c.name, c.data.data(), c.size);
    EXPECT_EQ(got.has_value(), c.known) << c.name << " " << c.size;
  }
  // Half a WAV is about half as long.
  const auto whole = plat::wavLengthMs(wav.data(), wav.size()), half = plat::wavLengthMs(wav.data(), wav.size() / 2);
  ASSERT_TRUE(whole && half);
  EXPECT_NEAR(*half, *whole / 2, *whole * 0.05);
  // What the headers declare against what the file holds.
  EXPECT_EQ(plat::heldShare(wav.data(), wav.size()), 1.0);
  EXPECT_NEAR(*plat::heldShare(wav.data(), wav.size() / 2), 0.5, 0.05);
  EXPECT_EQ(plat::heldShare(mp3.data(), mp3.size()), 1.0);
  EXPECT_LT(*plat::heldShare(mp3.data(), mp3.size() / 2), 0.6);
  EXPECT_FALSE(plat::heldShare(noise.data(), noise.size()));
  EXPECT_FALSE(plat::heldShare(mp3.data(), 0));
}

}  // namespace
