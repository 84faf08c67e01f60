/*
 * Reads a PNG's declared width and height from its first 24 bytes, giving 0 x 0 when these cannot
 * be read or lack the "PNG" letters.
 */
#include "backend/sdl/png_size.h"

#include <fstream>

namespace sdlb {

std::pair<int, int> pngSize(const std::string& file) {
  unsigned char h[24] = {};
  std::ifstream in(file, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(h), sizeof h) || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
  auto be = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
  return {be(16), be(20)};
}

}  // namespace sdlb
