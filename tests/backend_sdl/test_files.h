#pragma once
// Scratch folders and small PCM WAV files for the tests.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

namespace sdlb::test {

// An empty folder of that name under the system's temporary folder, one per process: CTest runs
// tests in parallel processes.
inline std::filesystem::path freshDir(const std::string& name) {
  std::filesystem::path d =
      std::filesystem::temp_directory_path() / ("farm_sdl_" + name + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(d);
  std::filesystem::create_directories(d);
  return d;
}

inline void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline void put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
  for (int i = 0; i < 2; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// 16-bit PCM; `frames` sample frames of a square wave.
inline void writeWav(const std::string& file, int rate, int channels, int frames) {
  std::vector<std::uint8_t> b;
  const std::uint32_t data = static_cast<std::uint32_t>(frames * channels * 2);
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  put32(b, 36 + data);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put32(b, 16);
  put16(b, 1);
  put16(b, static_cast<std::uint16_t>(channels));
  put32(b, static_cast<std::uint32_t>(rate));
  put32(b, static_cast<std::uint32_t>(rate * channels * 2));
  put16(b, static_cast<std::uint16_t>(channels * 2));
  put16(b, 16);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  put32(b, data);
  for (int i = 0; i < frames * channels; ++i) put16(b, static_cast<std::uint16_t>((i / 50) % 2 ? 8000 : -8000));
  FILE* f = std::fopen(file.c_str(), "wb");
  std::fwrite(b.data(), 1, b.size(), f);
  std::fclose(f);
}

}  // namespace sdlb::test
