#include "platform/system/picture_size.h"

#include <cstdio>
#include <cstring>

namespace plat {

namespace {

using Size = std::pair<int, int>;

unsigned long bigEndian(const unsigned char* p) {
  return (static_cast<unsigned long>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

unsigned long littleEndian(const unsigned char* p, int bytes) {
  unsigned long v = 0;
  for (int i = bytes - 1; i >= 0; i--) v = (v << 8) | p[i];
  return v;
}

// The 8-byte signature, then the IHDR chunk: length, type, width, height (big-endian).
Size pngHeader(const unsigned char* h, std::size_t n) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (n < 24 || std::memcmp(h, kSignature, 8) != 0 || std::memcmp(h + 12, "IHDR", 4) != 0) return {0, 0};
  const unsigned long w = bigEndian(h + 16), ht = bigEndian(h + 20);
  if (w == 0 || ht == 0 || w > 0x7fffffffUL || ht > 0x7fffffffUL) return {0, 0};
  return {static_cast<int>(w), static_cast<int>(ht)};
}

// "RIFF", its length, "WEBP", then the first chunk: a lossless picture (VP8L: 14-bit width and
// height minus one after its signature byte), an extended one (VP8X: 24-bit canvas width and
// height minus one after the flags) or a lossy one (VP8: 14-bit width and height after the key
// frame's start code).
Size webpHeader(const unsigned char* h, std::size_t n) {
  if (n < 16 || std::memcmp(h, "RIFF", 4) != 0 || std::memcmp(h + 8, "WEBP", 4) != 0) return {0, 0};
  if (std::memcmp(h + 12, "VP8L", 4) == 0 && n >= 25 && h[20] == 0x2f) {
    const unsigned long bits = littleEndian(h + 21, 4);
    return {static_cast<int>((bits & 0x3fff) + 1), static_cast<int>(((bits >> 14) & 0x3fff) + 1)};
  }
  if (std::memcmp(h + 12, "VP8X", 4) == 0 && n >= 30)
    return {static_cast<int>(littleEndian(h + 24, 3) + 1), static_cast<int>(littleEndian(h + 27, 3) + 1)};
  if (std::memcmp(h + 12, "VP8 ", 4) == 0 && n >= 30 && h[23] == 0x9d && h[24] == 0x01 && h[25] == 0x2a) {
    const int w = static_cast<int>(littleEndian(h + 26, 2) & 0x3fff), ht = static_cast<int>(littleEndian(h + 28, 2) & 0x3fff);
    if (w > 0 && ht > 0) return {w, ht};
  }
  return {0, 0};
}

}  // namespace

Size pictureSize(const std::string& file) {
  // One unbuffered read of the header's bytes: the browser's file system answers a read that
  // ends within them from the picture table, without downloading the file.
  unsigned char h[kPictureHeaderBytes] = {};
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (!in) return {0, 0};
  std::setvbuf(in, nullptr, _IONBF, 0);
  const std::size_t n = std::fread(h, 1, sizeof h, in);
  std::fclose(in);
  const Size png = pngHeader(h, n);
  return png.first ? png : webpHeader(h, n);
}

}  // namespace plat
