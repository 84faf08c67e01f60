/*
 * Encodes MP3 files of known frame counts, where LAME is available, and checks the lengths
 * reported for them. The mixer test also compares the length load returns with the amount of sound
 * decoded.
 */
#include "backend/desktop/decode.h"
#include "backend/desktop/mixer_device.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#ifdef FARM_HAVE_LAME
namespace {

TEST(DecodedDuration, Mp3LengthIsTheEncodedLength) {
  const auto d = render::test::freshDir("mp3");
  struct Case {
    int rate, frames;
  } cases[] = {{44100, 44100}, {44100, 123456}, {22050, 33075}};
  for (const auto& c : cases) {
    const std::string f = (d / ("t" + std::to_string(c.frames) + ".mp3")).string();
    render::test::writeMp3(f, c.rate, c.frames);
    const auto ms = desktop::decodedDurationMs(f);
    ASSERT_TRUE(ms) << f;
    // An MP3 frame at 44100 Hz is 1152 samples, about 26 ms, so a length rounded up to whole MP3
    // frames would miss this tolerance.
    EXPECT_NEAR(*ms, 1000.0 * c.frames / c.rate, 0.5) << f;
  }
}

// A stream's length comes from its header before it is decoded; both must agree.
TEST(MixerDevice, StreamLengthFromTheHeaderMatchesTheDecoding) {
  const auto d = render::test::freshDir("mp3_stream");
  const std::string f = (d / "verse.mp3").string();
  render::test::writeMp3(f, 44100, 44100 * 3 + 1234);
  desktop::MixerDevice dev;
  ASSERT_TRUE(dev.isOpen());
  const auto ms = dev.load(1, f, true);
  ASSERT_TRUE(ms);
  // Bytes over bytes per frame, over the device's rate, give seconds, whatever rate the device
  // runs at.
  const double decoded = 1000.0 * static_cast<double>(dev.decodedBytes()) / dev.format().frameBytes / dev.format().frequency;
  EXPECT_NEAR(*ms, 1000.0 * (44100 * 3 + 1234) / 44100, 0.5);
  EXPECT_NEAR(decoded, *ms, 0.5);
}

}  // namespace
#endif
