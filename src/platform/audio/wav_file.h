#pragma once
// The one layout of the book's WAV files: 16-bit PCM, little-endian, a 44-byte header. Every
// writer of WAV files uses it (the recorders, the asset generator, test and benchmark fixtures).
// Header-only, so that the asset generator, which links no engine library, shares it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

inline constexpr std::size_t kWavHeaderBytes = 44;
using WavHeader = std::array<std::uint8_t, kWavHeaderBytes>;

// The header of a file holding `dataBytes` of samples.
constexpr WavHeader wavHeader(int rate, int channels, std::uint32_t dataBytes) {
  WavHeader h{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
  auto put = [&h](std::size_t at, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) h[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  const auto frameBytes = static_cast<std::uint32_t>(channels * 2);
  put(4, 36 + dataBytes, 4);
  put(16, 16, 4);  // fmt chunk size
  put(20, 1, 2);   // PCM
  put(22, static_cast<std::uint32_t>(channels), 2);
  put(24, static_cast<std::uint32_t>(rate), 4);
  put(28, static_cast<std::uint32_t>(rate) * frameBytes, 4);  // bytes per second
  put(32, frameBytes, 2);                                    // block align
  put(34, 16, 2);                                            // bits per sample
  h[36] = 'd';
  h[37] = 'a';
  h[38] = 't';
  h[39] = 'a';
  put(40, dataBytes, 4);
  return h;
}

// A whole file: the header and the samples (interleaved when there are several channels).
inline std::string wavFile(int rate, int channels, const std::vector<std::int16_t>& samples) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  const WavHeader h = wavHeader(rate, channels, dataBytes);
  std::string out(h.begin(), h.end());
  out.reserve(kWavHeaderBytes + dataBytes);
  for (std::int16_t s : samples) {
    const auto u = static_cast<std::uint16_t>(s);
    out.push_back(static_cast<char>(u & 0xff));
    out.push_back(static_cast<char>(u >> 8));
  }
  return out;
}

}  // namespace plat
