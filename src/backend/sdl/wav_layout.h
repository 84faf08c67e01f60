#pragma once
// Where a plain WAV file keeps its samples and in what format, read from its chunk headers, so
// that its length is known at once and its samples can be read in blocks. Only uncompressed
// 8-, 16- and 32-bit integer and 32-bit float samples; anything else is left to SDL's reader.
#include <SDL_audio.h>

#include <cstdint>
#include <istream>
#include <optional>

namespace sdlb {

struct WavLayout {
  SDL_AudioFormat format = 0;
  int channels = 0;
  int rate = 0;
  std::uint64_t dataOffset = 0;
  std::uint64_t dataBytes = 0;  // whole frames only, as far as the file really goes
  std::size_t frameBytes() const { return static_cast<std::size_t>(SDL_AUDIO_BITSIZE(format) / 8 * channels); }
  double lengthMs() const { return 1000.0 * static_cast<double>(dataBytes / frameBytes()) / rate; }
};

std::optional<WavLayout> readWavLayout(std::istream& in);

}  // namespace sdlb
