/*
 * Checks that a picture's width and height are read from its first bytes, for PNG and three kinds
 * of WebP. The headers are written out as bytes, then cut or altered, saved to a scratch folder
 * and read back by path. Whatever cannot be read, a missing file included, must give 0 x 0.
 */
#include "platform/system/picture_size.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using namespace testsupport;

namespace {

std::string bytes(std::initializer_list<unsigned char> b) { return std::string(b.begin(), b.end()); }

// The first 30 bytes of the encoder's own files of one 1151 x 70 picture, and a PNG's header.
const std::string kLossless = bytes({0x52, 0x49, 0x46, 0x46, 0x4e, 0x40, 0x00, 0x00, 0x57, 0x45, 0x42, 0x50, 0x56, 0x50, 0x38,
                                     0x4c, 0x41, 0x40, 0x00, 0x00, 0x2f, 0x7e, 0x44, 0x11, 0x10, 0x4d, 0x38, 0x6c, 0xdb, 0x46});
// Each side is stored less one in three bytes, lowest first: 7e 04 00 is 1150, so 1151 wide, and
// 45 00 00 is 69, so 70 high.
const std::string kExtended = bytes({0x52, 0x49, 0x46, 0x46, 0xca, 0x0b, 0x00, 0x00, 0x57, 0x45, 0x42, 0x50, 0x56, 0x50, 0x38,
                                     0x58, 0x0a, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x7e, 0x04, 0x00, 0x45, 0x00, 0x00});
// Here the sides are stored as they are, after the bytes 9d 01 2a: 7f 04 is 1151 and 46 00 is 70.
const std::string kLossy = bytes({0x52, 0x49, 0x46, 0x46, 0xc0, 0x0a, 0x00, 0x00, 0x57, 0x45, 0x42, 0x50, 0x56, 0x50, 0x38,
                                  0x20, 0xb4, 0x0a, 0x00, 0x00, 0x90, 0x4f, 0x00, 0x9d, 0x01, 0x2a, 0x7f, 0x04, 0x46, 0x00});
const std::string kPng = bytes({0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0x04, 0x7f,
                                0, 0, 0, 0x46, 8, 6, 0, 0, 0});

TEST(PictureSize, ReadsPngAndEveryKindOfWebpFromTheHeaderAlone) {
  ScratchDir dir;
  const std::string tail(100, '\x55');  // what follows the header: never looked at
  std::string wrongSignature = kLossless;
  // Changes only the signature byte before the packed size, so the size itself is still there but
  // must not be believed.
  wrongSignature[20] = 0x2e;
  std::string wave = kLossless;
  wave.replace(8, 4, "WAVE");
  std::string zeroWide = kPng;
  // Bytes 16 to 19 hold the PNG's width; the height stays 70, yet the answer must be 0 x 0.
  zeroWide.replace(16, 4, std::string(4, '\0'));
  struct Case {
    const char* name;
    std::string content;
    std::pair<int, int> size;
  };
  // Each cut is one byte short of the size's end. The lossless form needs 25 bytes, as bytes 21 to
  // 24 pack both sides, less one, in 14 bits each.
  const Case cases[] = {
      {"png", kPng + tail, {1151, 70}},
      {"lossless", kLossless + tail, {1151, 70}},
      {"extended", kExtended + tail, {1151, 70}},
      {"lossy", kLossy + tail, {1151, 70}},
      // A file no longer than its header is read too; one cut inside it is not.
      {"lossless alone", kLossless, {1151, 70}},
      {"lossless cut", kLossless.substr(0, 24), {0, 0}},
      {"extended cut", kExtended.substr(0, 29), {0, 0}},
      {"png cut", kPng.substr(0, 23), {0, 0}},
      {"wrong signature", wrongSignature + tail, {0, 0}},
      {"riff of sound", wave + tail, {0, 0}},
      {"zero wide", zeroWide + tail, {0, 0}},
      {"empty", "", {0, 0}},
  };
  for (const auto& c : cases) {
    dir.write(c.name, c.content);
    EXPECT_EQ(plat::pictureSize(dir.file(c.name)), c.size) << c.name;
  }
  EXPECT_EQ(plat::pictureSize(dir.file("missing")), std::make_pair(0, 0));
}

}  // namespace
