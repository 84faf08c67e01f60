#pragma once
// Where a plain WAV file keeps its samples and in what format, read from its chunk headers, so
// that its length is known at once and its samples can be read in blocks. Only uncompressed
// 8-, 16- and 32-bit integer and 32-bit float samples; anything else is left to a decoder that reads the whole file.

#include <cstdint>
#include <istream>
#include <optional>

namespace plat {

// The sample encodings read here, little-endian as WAV stores them.
enum class WavSample { Unsigned8, Signed16, Signed32, Float32 };

struct WavLayout {
  WavSample sample = WavSample::Signed16;
  int channels = 0;
  int rate = 0;
  std::uint64_t dataOffset = 0;
  std::uint64_t dataBytes = 0;  // whole frames only, as far as the file really goes
  std::size_t frameBytes() const { return static_cast<std::size_t>(bytesPerSample() * channels); }
  int bytesPerSample() const { return sample == WavSample::Unsigned8 ? 1 : sample == WavSample::Signed16 ? 2 : 4; }
  double lengthMs() const { return 1000.0 * static_cast<double>(dataBytes / frameBytes()) / rate; }
};

std::optional<WavLayout> readWavLayout(std::istream& in);

}  // namespace plat
