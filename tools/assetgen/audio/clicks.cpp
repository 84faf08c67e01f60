/*
 * Synthesises two short interface sounds by adding decaying sine tones or filtered noise bursts
 * into a buffer that grows as needed. Each sound is then set to a fixed length, normalised and
 * faded at its end, in that order.
 */
#include "audio/clicks.h"

#include "audio/dsp.h"
#include "audio/random.h"

#include <cmath>

namespace assetgen::audio {

namespace {

void blip(Samples& out, double startSeconds, double hz, double decaySeconds, float level) {
  // Six decay times bring the envelope down to about 0.0025, so the tone can stop there unheard.
  const std::size_t at = secondsToSamples(startSeconds), n = secondsToSamples(decaySeconds * 6);
  if (out.size() < at + n) out.resize(at + n, 0.0f);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The 1 ms rise starts the tone from silence, without a jump.
    const double env = std::min(1.0, t / 0.001) * std::exp(-t / decaySeconds);
    out[at + i] += level * static_cast<float>(env) * fastSin(hz * t);
  }
}

// A snap of the shutter: a noise tick ringing in the camera body.
void snap(Samples& out, double startSeconds, float level, std::uint64_t seed) {
  const std::size_t at = secondsToSamples(startSeconds), n = secondsToSamples(0.06);
  if (out.size() < at + n) out.resize(at + n, 0.0f);
  Rng rng(seed);
  Biquad body = Biquad::bandpass(2600.0, 3.0), tick = Biquad::highpass(3000.0);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const float noise = rng.bipolar() * static_cast<float>(std::exp(-t / 0.004));
    out[at + i] += level * (tick.process(noise) * 0.7f + body.process(noise) * 2.5f * static_cast<float>(std::exp(-t / 0.015)));
  }
}

}  // namespace

Samples navigationClick() {
  Samples s;
  blip(s, 0.0, 1320.0, 0.012, 0.8f);
  blip(s, 0.028, 1980.0, 0.016, 0.7f);
  // The second blip would end at 0.028 + 0.096 = 0.124 s, so this trims its last 4 ms and the fade
  // below smooths the cut.
  s.resize(msToSamples(120), 0.0f);
  normalize(s, 0.8f);
  fadeEdges(s, 0, msToSamples(10));
  return s;
}

Samples cameraClick() {
  Samples s;
  snap(s, 0.0, 1.0f, 5);
  // A different seed gives the second snap its own noise.
  snap(s, 0.085, 0.8f, 6);
  s.resize(msToSamples(220), 0.0f);
  normalize(s, 0.85f);
  fadeEdges(s, 0, msToSamples(20));
  return s;
}

}  // namespace assetgen::audio
