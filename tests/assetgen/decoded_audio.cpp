/*
 * Decodes a test's audio file into float samples of its first channel, and finds where sounds
 * begin in such samples. The file extension picks the decoder: .wav is parsed by hand, anything
 * else goes to libmpg123. Failure shows as an empty sample list, though rate and channels may
 * already be filled in.
 */
#include "decoded_audio.h"

#include <mpg123.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace testaudio {

namespace {

Decoded decodeMp3(const std::filesystem::path& path) {
  Decoded d;
  mpg123_init();
  int err = 0;
  mpg123_handle* h = mpg123_new(nullptr, &err);
  if (!h) return d;
  // Gapless decoding trims the encoder's delay and padding, so sample counts can be compared
  // exactly.
  mpg123_param(h, MPG123_ADD_FLAGS, MPG123_FORCE_FLOAT | MPG123_QUIET | MPG123_GAPLESS, 0.0);
  if (mpg123_open(h, path.c_str()) == MPG123_OK) {
    int encoding = 0;
    mpg123_getformat(h, &d.rate, &d.channels, &encoding);
    // Clearing the formats and allowing just one keeps the output as floats at the file's own
    // rate.
    mpg123_format_none(h);
    mpg123_format(h, d.rate, d.channels, MPG123_ENC_FLOAT_32);
    unsigned char buf[16384];
    size_t got = 0;
    int rc;
    do {
      rc = mpg123_read(h, buf, sizeof buf, &got);
      const float* f = reinterpret_cast<const float*>(buf);
      for (size_t i = 0; i < got / sizeof(float); i += d.channels) d.samples.push_back(f[i]);
    } while (rc == MPG123_OK || rc == MPG123_NEW_FORMAT);
    // Any ending but MPG123_DONE is an error, so a partly decoded file counts as undecoded.
    if (rc != MPG123_DONE) d.samples.clear();
    mpg123_close(h);
  }
  mpg123_delete(h);
  return d;
}

// Little-endian, read from the last byte down: 44 AC gives 0xAC44, which is 44100.
std::uint32_t le(const unsigned char* p, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

Decoded decodeWav(const std::filesystem::path& path) {
  Decoded d;
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) return d;
  // Accepts plain 16-bit PCM with the data chunk straight after a 16-byte format chunk; extra
  // chunks before it give an empty result.
  if (le(&b[20], 2) != 1 || le(&b[34], 2) != 16 || std::memcmp(&b[36], "data", 4) != 0) return d;
  d.channels = static_cast<int>(le(&b[22], 2));
  d.rate = static_cast<long>(le(&b[24], 4));
  const std::size_t bytes = le(&b[40], 4);
  if (d.channels < 1 || 44 + bytes > b.size()) return d;
  for (std::size_t i = 44; i + 1 < 44 + bytes; i += 2 * d.channels)
    d.samples.push_back(static_cast<std::int16_t>(le(&b[i], 2)) / 32768.0f);
  return d;
}

}  // namespace

Decoded decodeFile(const std::filesystem::path& path) {
  return path.extension() == ".wav" ? decodeWav(path) : decodeMp3(path);
}

std::vector<double> onsetsMs(const std::vector<float>& s, long rate, float threshold) {
  // At 44100 Hz a hop is 44 samples and a window 220. The rate must be at least 1000, or the hop
  // is 0 and the scan never advances.
  const std::size_t hop = rate / 1000, window = 5 * hop, quietHops = 15;
  std::vector<double> onsets;
  // Starts as if quiet came before, so a sound at the very beginning counts as an onset.
  std::size_t quiet = quietHops;
  for (std::size_t start = 0; start + window <= s.size(); start += hop) {
    double e = 0;
    for (std::size_t i = start; i < start + window; ++i) e += s[i] * s[i];
    const bool loud = std::sqrt(e / window) >= threshold;
    if (loud && quiet >= quietHops) {
      std::size_t first = start;
      while (first < start + window && std::fabs(s[first]) < threshold) ++first;
      onsets.push_back(1000.0 * first / rate);
    }
    quiet = loud ? 0 : quiet + 1;
  }
  return onsets;
}

}  // namespace testaudio
