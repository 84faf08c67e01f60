/*
 * When LAME is available, encodes tones of a known frame count and expects that count back as a
 * duration. MP3 stores whole blocks with encoder delay and padding around the sound, so the tests
 * pass only if those extra samples are left out. One test asks for the duration directly; the
 * other loads a stream into the mixer device and compares the reported length with the bytes it
 * decoded.
 */
#include "backend/sdl/decode.h"
#include "backend/sdl/mixer_device.h"
#include "backend_sdl/test_files.h"

#include <gtest/gtest.h>

#ifdef FARM_HAVE_LAME
#include <lame/lame.h>

#include <cmath>
#include <vector>

namespace {

// Encodes `frames` of a tone as MP3 with the LAME tag written, as the book's recordings are.
void writeMp3(const std::string& file, int rate, int frames) {
  lame_t l = lame_init();
  lame_set_in_samplerate(l, rate);
  lame_set_num_channels(l, 1);
  lame_set_mode(l, MONO);
  lame_set_brate(l, 64);
  lame_init_params(l);
  std::vector<short> pcm(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i) pcm[static_cast<std::size_t>(i)] = static_cast<short>(8000 * std::sin(i * 0.06));
  // LAME's worst case is 1.25 bytes per sample plus 7200; the flush reuses the buffer from its
  // start, since the earlier bytes are already in the file.
  std::vector<unsigned char> out(static_cast<std::size_t>(frames) * 5 / 4 + 7200 + 7200);
  FILE* f = std::fopen(file.c_str(), "w+b");
  int n = lame_encode_buffer(l, pcm.data(), nullptr, frames, out.data(), static_cast<int>(out.size()));
  std::fwrite(out.data(), 1, static_cast<std::size_t>(n), f);
  n = lame_encode_flush(l, out.data(), static_cast<int>(out.size()));
  std::fwrite(out.data(), 1, static_cast<std::size_t>(n), f);
  // The tag is complete only after the flush, and is written back into the start of the file, so
  // both the file and the encoder must still be open.
  lame_mp3_tags_fid(l, f);
  std::fclose(f);
  lame_close(l);
}

TEST(DecodedDuration, Mp3LengthIsTheEncodedLength) {
  const auto d = sdlb::test::freshDir("mp3");
  struct Case {
    int rate, frames;
  } cases[] = {{44100, 44100}, {44100, 123456}, {22050, 33075}};
  for (const auto& c : cases) {
    const std::string f = (d / ("t" + std::to_string(c.frames) + ".mp3")).string();
    writeMp3(f, c.rate, c.frames);
    const auto ms = sdlb::decodedDurationMs(f);
    ASSERT_TRUE(ms) << f;
    // Half a millisecond is about 22 samples at 44100 Hz, while one 1152-sample block lasts 26 ms,
    // so a single untrimmed block fails.
    EXPECT_NEAR(*ms, 1000.0 * c.frames / c.rate, 0.5) << f;
  }
}

// A stream's length comes from its header before it is decoded; both must agree.
TEST(MixerDevice, StreamLengthFromTheHeaderMatchesTheDecoding) {
  const auto d = sdlb::test::freshDir("mp3_stream");
  const std::string f = (d / "verse.mp3").string();
  writeMp3(f, 44100, 44100 * 3 + 1234);
  sdlb::MixerDevice dev;
  ASSERT_TRUE(dev.isOpen());
  const auto ms = dev.load(1, f, true);
  ASSERT_TRUE(ms);
  const double decoded = 1000.0 * static_cast<double>(dev.decodedBytes()) / dev.format().frameBytes / dev.format().frequency;
  EXPECT_NEAR(*ms, 1000.0 * (44100 * 3 + 1234) / 44100, 0.5);
  EXPECT_NEAR(decoded, *ms, 0.5);
}

}  // namespace
#endif
