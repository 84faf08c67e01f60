// Loading and releasing sounds on the real mixer (dummy driver) while it plays: decoding never
// happens with SDL's audio lock held (the audio callback would wait for it and the output would
// stall), and the decoded samples are counted while held and given back when released.
#include "backend/desktop/mixer_device.h"
#include "backend/desktop/sound_decoder.h"
#include "desktop/audio_lock_probe.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

#ifdef FARM_HAVE_LAME
TEST(MixerDevice, LoadingNeverDecodesWithTheAudioLockHeld) {
  const fs::path d = render::test::freshDir("lock");
  const std::string verse = (d / "verse.mp3").string(), call = (d / "call.mp3").string(), loop = (d / "loop.wav").string();
  render::test::writeMp3(verse, 44100, 44100 * 20);
  render::test::writeMp3(call, 22050, 22050 * 2);
  render::test::writeWav(loop, 44100, 2, 4410);
  desktop::MixerDevice dev;
  ASSERT_TRUE(dev.isOpen());
  ASSERT_TRUE(audioprobe::active()) << "the probe must stand in for SDL's lock functions";
  ASSERT_TRUE(dev.load(9, loop, false));
  dev.play(3, 9, -1, 0, 1);  // the mixer is busy, as under a page

  audioprobe::reset();
  EXPECT_TRUE(dev.load(1, verse, true));
  EXPECT_TRUE(dev.load(2, call, false));
  EXPECT_TRUE(dev.load(3, call, true));
  dev.decodedBytes();  // waits for the streams' decoding
  auto s = audioprobe::stats();
  EXPECT_GT(s.decodeCalls, 0u);
  EXPECT_EQ(s.decodesUnderLock, 0u);
  EXPECT_EQ(s.holds, 0u) << "loading a new sound needs the audio lock not even briefly";

  // Replacing and releasing playing sounds silences their channels (a short hold each), and
  // decodes the replacement outside the lock.
  dev.play(1, 1, 0, 0, 2);
  dev.play(2, 2, 0, 0, 3);
  audioprobe::reset();
  EXPECT_TRUE(dev.load(1, call, false));
  dev.unload(2);
  s = audioprobe::stats();
  EXPECT_GT(s.decodeCalls, 0u);
  EXPECT_EQ(s.decodesUnderLock, 0u);
  EXPECT_GE(s.holds, 2u);
}
#endif

TEST(MixerDevice, HeldBytesCountDecodedSamplesUntilReleased) {
  const fs::path d = render::test::freshDir("held");
  const std::string second = (d / "second.wav").string(), half = (d / "half.wav").string();
  render::test::writeWav(second, 44100, 2, 44100);  // mixed down: 88200 bytes
  render::test::writeWav(half, 22050, 1, 11025);    // converted: 0.5 s at 44100 Hz
  desktop::MixerDevice dev;
  ASSERT_TRUE(dev.isOpen());
  ASSERT_EQ(dev.format().frequency, 44100);
  // The book's recordings are all mono: the mixer mixes one channel, and a decoded second holds
  // half the bytes that two would.
  ASSERT_EQ(dev.format().frameBytes, 2);
  const std::size_t secondBytes = 88200, halfBytes = 44100, slack = 64 * 2;
  EXPECT_EQ(dev.heldBytes(), 0u);

  ASSERT_TRUE(dev.load(1, second, false));
  EXPECT_EQ(dev.heldBytes(), secondBytes);
  ASSERT_TRUE(dev.load(2, half, true));
  EXPECT_NEAR(static_cast<double>(dev.decodedBytes()), static_cast<double>(secondBytes + halfBytes), slack);
  dev.play(3, 1, -1, 0, 1);
  dev.unload(1);  // released while it plays
  EXPECT_NEAR(static_cast<double>(dev.heldBytes()), static_cast<double>(halfBytes), slack);
  ASSERT_TRUE(dev.load(2, second, false));  // a reload replaces what the id held
  EXPECT_EQ(dev.heldBytes(), secondBytes);
  dev.unload(2);
  dev.unload(7);  // never loaded: nothing happens
  EXPECT_EQ(dev.heldBytes(), 0u);

  // Loading and releasing over and over leaves nothing behind, streams still decoding included.
  for (int round = 0; round < 20; ++round) {
    ASSERT_TRUE(dev.load(5, second, true));
    ASSERT_TRUE(dev.load(6, half, false));
    if (round % 2) dev.decodedBytes();
    dev.unload(5);
    dev.unload(6);
    ASSERT_EQ(dev.heldBytes(), 0u) << "round " << round;
  }
}

// A sound let go frees its samples unless a channel plays it, and is decoded again when held or
// played: it plays whole either way.
TEST(MixerDevice, ASoundLetGoIsDecodedAgainWhenHeldOrPlayed) {
  const fs::path d = render::test::freshDir("letgo");
  const std::string second = (d / "second.wav").string();
  render::test::writeWav(second, 44100, 1, 44100);
  desktop::MixerDevice dev;
  ASSERT_TRUE(dev.isOpen());
  const std::size_t bytes = 88200;
  ASSERT_TRUE(dev.load(1, second, false));
  ASSERT_TRUE(dev.load(2, second, true));
  ASSERT_EQ(dev.decodedBytes(), 2 * bytes);

  dev.play(4, 1, -1, 0, 1);
  dev.setHeld(1, false);  // plays: kept
  dev.setHeld(2, false);
  EXPECT_EQ(dev.heldBytes(), bytes);
  dev.setHeld(2, false);  // twice changes nothing
  dev.setHeld(2, true);
  EXPECT_EQ(dev.decodedBytes(), 2 * bytes);

  dev.halt(4);
  dev.setHeld(1, false);
  dev.setHeld(2, false);
  EXPECT_EQ(dev.heldBytes(), 0u);
  dev.play(5, 2, 0, 0, 2);  // played while let go: decoded first
  EXPECT_EQ(dev.heldBytes(), bytes);
  std::vector<std::uint64_t> ended;
  dev.takeFinished(0, ended);
  EXPECT_TRUE(ended.empty()) << "it plays";
  dev.setHeld(7, false);  // never loaded: nothing happens
  dev.unload(1);
  dev.unload(2);
  EXPECT_EQ(dev.heldBytes(), 0u);
}

// Plain WAVs: the length the headers give (known before decoding, so a stream's decoding can
// run on a worker) is the length decoded, whatever comes before the samples and however they
// are stored; a file cut short counts what it really holds.
TEST(SoundDecoder, WavLengthFromTheHeadersIsTheDecodedLength) {
  const fs::path d = render::test::freshDir("wav_layout");
  ASSERT_TRUE(desktop::ensureMixerOpen(true));
  const desktop::MixerFormat fmt = desktop::openMixerFormat();
  struct Case {
    const char* name;
    std::uint16_t tag, bits;
    int rate, channels, frames;
    bool oddChunkFirst;
    std::uint32_t claimedExtra;  // a data size larger than the file holds
  } cases[] = {
      {"pcm16", 1, 16, 44100, 2, 44100, false, 0}, {"u8", 1, 8, 22050, 1, 11025, true, 0},
      {"float", 3, 32, 48000, 1, 24000, false, 0}, {"cut_short", 1, 16, 44100, 1, 4410, true, 100000},
      {"extensible", 0xFFFE, 16, 32000, 2, 8000, false, 0},
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> b;
    const std::uint32_t frameBytes = static_cast<std::uint32_t>(c.bits / 8 * c.channels);
    const std::uint32_t data = static_cast<std::uint32_t>(c.frames) * frameBytes;
    const bool ext = c.tag == 0xFFFE;
    b.insert(b.end(), {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'});
    if (c.oddChunkFirst) b.insert(b.end(), {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0});
    b.insert(b.end(), {'f', 'm', 't', ' '});
    render::test::put32(b, ext ? 40 : 16);
    render::test::put16(b, c.tag);
    render::test::put16(b, static_cast<std::uint16_t>(c.channels));
    render::test::put32(b, static_cast<std::uint32_t>(c.rate));
    render::test::put32(b, static_cast<std::uint32_t>(c.rate) * frameBytes);
    render::test::put16(b, static_cast<std::uint16_t>(frameBytes));
    render::test::put16(b, c.bits);
    if (ext) {
      render::test::put16(b, 22);
      render::test::put16(b, c.bits);
      render::test::put32(b, 3);
      render::test::put16(b, 1);  // the sub-format: PCM
      b.insert(b.end(), 14, 0);
    }
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    render::test::put32(b, data + c.claimedExtra);
    for (std::uint32_t i = 0; i < data; ++i) b.push_back(static_cast<std::uint8_t>((i / 64) % 2 ? 0x40 : 0xC0));
    const std::string f = (d / (std::string(c.name) + ".wav")).string();
    std::ofstream(f, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));

    const double ms = 1000.0 * c.frames / c.rate;
    const auto header = desktop::headerLengthMs(f);
    ASSERT_TRUE(header) << c.name;
    EXPECT_NEAR(*header, ms, 0.01) << c.name;
    const auto pcm = desktop::decodeSound(f, fmt);
    ASSERT_TRUE(pcm) << c.name;
    EXPECT_NEAR(desktop::mixerBytesToMs(fmt, static_cast<unsigned>(pcm->size())), ms, 0.05) << c.name;
  }
}

}  // namespace
