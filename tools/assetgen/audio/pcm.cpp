/*
 * Mixes, measures, scales, fades and loops sample buffers, working only on the buffers passed in.
 */
#include "audio/pcm.h"

#include <algorithm>
#include <cmath>

namespace assetgen::audio {

void mixInto(Samples& dst, const Samples& src, std::size_t offset, float gain) {
  if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
  for (std::size_t i = 0; i < src.size(); ++i) dst[offset + i] += src[i] * gain;
}

float peakOf(const Samples& s) {
  float p = 0.0f;
  for (float x : s) p = std::max(p, std::fabs(x));
  return p;
}

float rms(const Samples& s) {
  double e = 0;
  for (float x : s) e += static_cast<double>(x) * x;
  return s.empty() ? 0.0f : static_cast<float>(std::sqrt(e / s.size()));
}

void normalize(Samples& s, float peak) {
  const float p = peakOf(s);
  // Silence has no peak to scale by; dividing by it would fill the buffer with NaN.
  if (p <= 0.0f) return;
  const float g = peak / p;
  for (float& x : s) x *= g;
}

void fadeEdges(Samples& s, std::size_t in, std::size_t out) {
  in = std::min(in, s.size());
  out = std::min(out, s.size());
  for (std::size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / in;
  // Counts back from the end, so the very last sample becomes exactly 0.
  for (std::size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / out;
}

void foldIntoLoop(Samples& s, std::size_t length) {
  // The modulo lets a tail longer than the loop wrap more than once: with length 4, samples 4 to 9
  // land on 0, 1, 2, 3, 0, 1. `length` must not be 0 here.
  for (std::size_t i = length; i < s.size(); ++i) s[(i - length) % length] += s[i];
  s.resize(length, 0.0f);
}

Samples tile(const Samples& loop, std::size_t length) {
  Samples out(length, 0.0f);
  if (loop.empty()) return out;
  for (std::size_t i = 0; i < length; ++i) out[i] = loop[i % loop.size()];
  return out;
}

}  // namespace assetgen::audio
