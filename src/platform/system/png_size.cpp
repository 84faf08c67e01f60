/*
 * Reads just the first 24 bytes of a file and takes the picture's size from them, giving zeros for
 * whatever does not fit.
 */
#include "platform/system/png_size.h"

#include <cstring>
#include <fstream>

namespace plat {

std::pair<int, int> pngSize(const std::string& file) {
  // The 8-byte signature, then the IHDR chunk: length, type, width, height (big-endian).
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  unsigned char h[24] = {};
  std::ifstream in(file, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(h), sizeof h) || std::memcmp(h, kSignature, 8) != 0 ||
      std::memcmp(h + 12, "IHDR", 4) != 0)
    return {0, 0};
  // Bytes 00 00 02 80 give 2 * 256 + 128 = 640. The top byte is widened first, since shifting it
  // as an int could overflow.
  auto be = [&](int at) {
    return (static_cast<unsigned long>(h[at]) << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3];
  };
  const unsigned long w = be(16), ht = be(20);
  if (w == 0 || ht == 0 || w > 0x7fffffffUL || ht > 0x7fffffffUL) return {0, 0};
  return {static_cast<int>(w), static_cast<int>(ht)};
}

}  // namespace plat
