#include "platform/audio/sound_length.h"

#include <algorithm>
#include <cstring>

namespace plat {
namespace {

std::uint32_t le(const std::uint8_t* p, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

std::uint32_t be(const std::uint8_t* p, int bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
  return v;
}

bool endsWith(const std::string& s, const char* tail) {
  const std::size_t n = std::strlen(tail);
  if (s.size() < n) return false;
  return std::equal(s.end() - static_cast<std::ptrdiff_t>(n), s.end(), tail,
                    [](char a, char b) { return (a | 0x20) == b; });
}

// One MPEG audio layer III frame header.
struct Frame {
  bool mpeg1 = false;
  bool mono = false;
  int rate = 0;
  std::size_t bytes = 0;
  int samples = 0;
};

std::optional<Frame> frameAt(const std::uint8_t* p, std::size_t left) {
  if (left < 4 || p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return std::nullopt;
  const int version = (p[1] >> 3) & 3;  // 3: MPEG 1, 2: MPEG 2, 0: MPEG 2.5
  const int layer = (p[1] >> 1) & 3;    // 1: layer III
  const int bitrateIndex = p[2] >> 4, rateIndex = (p[2] >> 2) & 3;
  if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return std::nullopt;
  static constexpr int kBitrate1[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
  static constexpr int kBitrate2[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
  static constexpr int kRate[] = {44100, 48000, 32000};
  Frame f;
  f.mpeg1 = version == 3;
  f.mono = (p[3] >> 6) == 3;
  f.rate = kRate[rateIndex] >> (f.mpeg1 ? 0 : version == 2 ? 1 : 2);
  const int kbps = (f.mpeg1 ? kBitrate1 : kBitrate2)[bitrateIndex];
  f.samples = f.mpeg1 ? 1152 : 576;
  f.bytes = static_cast<std::size_t>((f.mpeg1 ? 144000 : 72000) * kbps / f.rate + ((p[2] >> 1) & 1));
  return f;
}

// Samples that the encoder's tag in the first frame declares, less its delay and padding.
std::optional<std::uint64_t> taggedSamples(const std::uint8_t* p, std::size_t left, const Frame& f) {
  const std::size_t at = 4 + (f.mpeg1 ? (f.mono ? 17 : 32) : (f.mono ? 9 : 17));
  if (left < at + 8 || (std::memcmp(p + at, "Xing", 4) && std::memcmp(p + at, "Info", 4))) return std::nullopt;
  const std::uint32_t flags = be(p + at + 4, 4);
  if (!(flags & 1)) return std::nullopt;
  std::size_t q = at + 8;
  const std::uint64_t frames = be(p + q, 4);
  q += 4;
  if (flags & 2) q += 4;
  if (flags & 4) q += 100;
  if (flags & 8) q += 4;
  std::uint64_t samples = frames * static_cast<std::uint64_t>(f.samples);
  // The encoder's extension: delay and padding in 12 bits each, 21 bytes into it.
  if (left >= q + 24 && std::memcmp(p + q, "LAME", 4) == 0) {
    const std::uint32_t dp = be(p + q + 21, 3);
    const std::uint64_t trim = (dp >> 12) + (dp & 0xFFF);
    samples = samples > trim ? samples - trim : 0;
  }
  return samples;
}

// A WAV's data chunk: the bytes its header declares and those the file holds.
struct WavData {
  std::size_t frameBytes = 0;
  std::uint32_t rate = 0;
  std::size_t declared = 0, held = 0;
};

std::optional<WavData> wavData(const std::uint8_t* data, std::size_t size) {
  if (size < 12 || std::memcmp(data, "RIFF", 4) || std::memcmp(data + 8, "WAVE", 4)) return std::nullopt;
  WavData d;
  for (std::size_t at = 12; at + 8 <= size;) {
    const std::uint32_t chunk = le(data + at + 4, 4);
    const std::uint8_t* body = data + at + 8;
    if (std::memcmp(data + at, "fmt ", 4) == 0 && chunk >= 16 && at + 8 + 16 <= size) {
      d.frameBytes = le(body + 12, 2);  // block align
      d.rate = le(body + 4, 4);
    } else if (std::memcmp(data + at, "data", 4) == 0) {
      if (!d.frameBytes || !d.rate) return std::nullopt;
      d.declared = chunk;
      d.held = std::min<std::size_t>(chunk, size - at - 8);
      return d;
    }
    at += 8 + chunk + (chunk & 1);
  }
  return std::nullopt;
}

// An MP3's samples: those its encoder's tag declares, if it has one, and those of the frames the
// file holds, walked from the first.
struct Mp3Data {
  int rate = 0;
  std::optional<std::uint64_t> tagged;
  std::uint64_t walked = 0;
};

std::optional<Mp3Data> mp3Data(const std::uint8_t* data, std::size_t size) {
  std::size_t at = 0;
  if (size >= 10 && std::memcmp(data, "ID3", 3) == 0) {
    const std::size_t tag = (std::size_t{data[6]} & 0x7F) << 21 | (std::size_t{data[7]} & 0x7F) << 14 |
                            (std::size_t{data[8]} & 0x7F) << 7 | (std::size_t{data[9]} & 0x7F);
    at = 10 + tag + ((data[5] & 0x10) ? 10 : 0);
  }
  while (at + 4 <= size && !frameAt(data + at, size - at)) ++at;  // the first frame's sync
  const auto first = at + 4 <= size ? frameAt(data + at, size - at) : std::nullopt;
  if (!first) return std::nullopt;
  Mp3Data m;
  m.rate = first->rate;
  m.tagged = taggedSamples(data + at, size - at, *first);
  while (at + 4 <= size) {
    const auto f = frameAt(data + at, size - at);
    if (!f || f->bytes > size - at) break;  // the end, a trailing tag, or a cut-off frame
    m.walked += static_cast<std::uint64_t>(f->samples);
    at += f->bytes;
  }
  return m;
}

}  // namespace

std::optional<double> wavLengthMs(const std::uint8_t* data, std::size_t size) {
  const auto d = wavData(data, size);
  if (!d || d->held < d->frameBytes) return std::nullopt;
  return 1000.0 * static_cast<double>(d->held / d->frameBytes) / d->rate;
}

std::optional<double> mp3LengthMs(const std::uint8_t* data, std::size_t size) {
  const auto m = mp3Data(data, size);
  if (!m) return std::nullopt;
  return 1000.0 * static_cast<double>(m->tagged ? *m->tagged : m->walked) / m->rate;
}

std::optional<double> soundLengthMs(const std::string& name, const std::uint8_t* data, std::size_t size) {
  // By content first: the recorder's WAV files have a name of their own.
  if (size >= 4 && std::memcmp(data, "RIFF", 4) == 0) return wavLengthMs(data, size);
  const bool mp3Start = size >= 3 && (std::memcmp(data, "ID3", 3) == 0 || (data[0] == 0xFF && (data[1] & 0xE0) == 0xE0));
  if (mp3Start || endsWith(name, ".mp3")) return mp3LengthMs(data, size);
  return std::nullopt;
}

std::optional<double> heldShare(const std::uint8_t* data, std::size_t size) {
  if (const auto w = wavData(data, size))
    return w->declared == 0 ? 0.0 : static_cast<double>(w->held) / static_cast<double>(w->declared);
  const auto m = mp3Data(data, size);
  if (!m) return std::nullopt;
  // The walk counts the tag's own frame and the encoder's delay and padding: a whole file holds more.
  if (!m->tagged || *m->tagged == 0) return m->walked > 0 ? 1.0 : 0.0;
  return std::min(1.0, static_cast<double>(m->walked) / static_cast<double>(*m->tagged));
}

}  // namespace plat
