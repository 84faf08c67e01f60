#pragma once
// Scratch folders, small PCM WAV files and (with the encoder) MP3 files for the tests.
#include "platform/audio/wav_file.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

#ifdef FARM_HAVE_LAME
#include <lame/lame.h>
#endif

namespace render::test {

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
  std::vector<std::int16_t> pcm(static_cast<std::size_t>(frames * channels));
  for (std::size_t i = 0; i < pcm.size(); ++i) pcm[i] = (i / 50) % 2 ? 8000 : -8000;
  const std::string b = plat::wavFile(rate, channels, pcm);
  FILE* f = std::fopen(file.c_str(), "wb");
  std::fwrite(b.data(), 1, b.size(), f);
  std::fclose(f);
}

#ifdef FARM_HAVE_LAME
// Encodes `frames` of a tone as MP3 with the LAME tag written, as the book's recordings are.
inline void writeMp3(const std::string& file, int rate, int frames) {
  lame_t l = lame_init();
  lame_set_in_samplerate(l, rate);
  lame_set_num_channels(l, 1);
  lame_set_mode(l, MONO);
  lame_set_brate(l, 64);
  lame_init_params(l);
  std::vector<short> pcm(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i) pcm[static_cast<std::size_t>(i)] = static_cast<short>(8000 * std::sin(i * 0.06));
  std::vector<unsigned char> out(static_cast<std::size_t>(frames) * 5 / 4 + 7200 + 7200);
  FILE* f = std::fopen(file.c_str(), "w+b");
  int n = lame_encode_buffer(l, pcm.data(), nullptr, frames, out.data(), static_cast<int>(out.size()));
  std::fwrite(out.data(), 1, static_cast<std::size_t>(n), f);
  n = lame_encode_flush(l, out.data(), static_cast<int>(out.size()));
  std::fwrite(out.data(), 1, static_cast<std::size_t>(n), f);
  lame_mp3_tags_fid(l, f);
  std::fclose(f);
  lame_close(l);
}
#endif

}  // namespace render::test
