/*
 * Walks the RIFF chunks of a stream to find the sample format and where the samples lie, reading
 * headers but no samples. The format chunk must come before the data chunk, because the data size
 * is rounded with the frame size it gives. The first data chunk ends the walk; a broken header or
 * an unsupported format gives nullopt.
 */
#include "platform/audio/wav_layout.h"

#include <cstring>

namespace plat {
namespace {

// Folds from the highest byte down: 44 AC 00 00 gives 0xAC44, which is 44100.
std::uint32_t le(const unsigned char* p, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

std::optional<WavSample> sampleFormat(unsigned tag, unsigned bits) {
  if (tag == 1 && bits == 8) return WavSample::Unsigned8;
  if (tag == 1 && bits == 16) return WavSample::Signed16;
  if (tag == 1 && bits == 32) return WavSample::Signed32;
  if (tag == 3 && bits == 32) return WavSample::Float32;
  return std::nullopt;
}

}  // namespace

std::optional<WavLayout> readWavLayout(std::istream& in) {
  in.seekg(0, std::ios::end);
  const auto fileSize = static_cast<std::uint64_t>(in.tellg());
  in.seekg(0);
  unsigned char riff[12];
  if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) || std::memcmp(riff + 8, "WAVE", 4))
    return std::nullopt;
  WavLayout w;
  std::uint64_t pos = 12;
  bool haveFormat = false;
  unsigned char head[8];
  while (pos + 8 <= fileSize && in.seekg(static_cast<std::streamoff>(pos)) && in.read(reinterpret_cast<char*>(head), 8)) {
    const std::uint64_t size = le(head + 4, 4), body = pos + 8;
    if (std::memcmp(head, "fmt ", 4) == 0) {
      unsigned char f[40] = {};
      if (size < 16 || !in.read(reinterpret_cast<char*>(f), static_cast<std::streamsize>(size < 40 ? size : 40)))
        return std::nullopt;
      unsigned tag = le(f, 2);
      if (tag == 0xFFFE && size >= 26) tag = le(f + 24, 2);  // extensible: the sub-format's first field
      const auto format = sampleFormat(tag, le(f + 14, 2));
      w.channels = static_cast<int>(le(f + 2, 2));
      w.rate = static_cast<int>(le(f + 4, 4));
      if (!format || w.channels <= 0 || w.channels > 8 || w.rate <= 0) return std::nullopt;
      w.sample = *format;
      haveFormat = true;
    } else if (std::memcmp(head, "data", 4) == 0) {
      if (!haveFormat) return std::nullopt;
      // The loop condition keeps body within fileSize, so this cannot wrap below zero.
      const std::uint64_t there = fileSize - body;
      w.dataOffset = body;
      // The smaller of declared and present bytes, rounded down to whole frames: 1002 bytes of
      // 16-bit stereo, 4 to a frame, give 1000.
      w.dataBytes = (size < there ? size : there) / w.frameBytes() * w.frameBytes();
      return w;
    }
    pos = body + size + (size & 1);  // chunks are padded to even sizes
  }
  return std::nullopt;
}

}  // namespace plat
