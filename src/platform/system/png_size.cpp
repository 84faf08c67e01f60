#include "platform/system/png_size.h"

#include <cstdio>
#include <cstring>

namespace plat {

std::pair<int, int> pngSize(const std::string& file) {
  // The 8-byte signature, then the IHDR chunk: length, type, width, height (big-endian).
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // One unbuffered read of exactly those 24 bytes: the browser's file system answers a read that
  // ends within them from the picture table, without downloading the file.
  unsigned char h[24] = {};
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (!in) return {0, 0};
  std::setvbuf(in, nullptr, _IONBF, 0);
  const bool read = std::fread(h, 1, sizeof h, in) == sizeof h;
  std::fclose(in);
  if (!read || std::memcmp(h, kSignature, 8) != 0 || std::memcmp(h + 12, "IHDR", 4) != 0) return {0, 0};
  auto be = [&](int at) {
    return (static_cast<unsigned long>(h[at]) << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3];
  };
  const unsigned long w = be(16), ht = be(20);
  if (w == 0 || ht == 0 || w > 0x7fffffffUL || ht > 0x7fffffffUL) return {0, 0};
  return {static_cast<int>(w), static_cast<int>(ht)};
}

}  // namespace plat
