#include "audio/animal_calls.h"

#include "audio/dsp.h"
#include "audio/random.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace assetgen::audio {

namespace {

// The state of a call at a moment: pitch, loudness, breath noise and three formants.
struct Shape {
  double hz;
  double level;
  double noise;
  double f1, f2, f3;
};

// A buzzing source (a band-limited-ish saw) through three resonators that follow `shape`.
Samples formantVoice(double seconds, std::uint64_t seed, const std::function<Shape(double)>& shape) {
  const std::size_t n = secondsToSamples(seconds);
  Samples out(n, 0.0f);
  Rng rng(seed);
  Biquad r1, r2, r3;
  Biquad soften = Biquad::lowpass(4500.0);
  double phase = 0;
  Shape s = shape(0);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    if (i % 32 == 0) {
      s = shape(t);
      r1.setBandpass(s.f1, 5.0);
      r2.setBandpass(s.f2, 7.0);
      r3.setBandpass(s.f3, 9.0);
    }
    phase += s.hz / kRate;
    const double frac = phase - std::floor(phase);
    const float buzz = static_cast<float>(1.0 - 2.0 * frac) * 0.7f + fastSin(phase) * 0.3f;
    const float src = soften.process(buzz + static_cast<float>(s.noise) * rng.bipolar());
    const float y = r1.process(src) * 1.0f + r2.process(src) * 0.6f + r3.process(src) * 0.3f;
    out[i] = static_cast<float>(s.level) * y;
  }
  return out;
}

// 0 before a, 1 after b, a smooth step between.
double ramp(double t, double a, double b) {
  const double x = std::clamp((t - a) / (b - a), 0.0, 1.0);
  return x * x * (3 - 2 * x);
}

}  // namespace

Samples moo() {
  const double len = 1.7;
  Samples s = formantVoice(len, 11, [&](double t) {
    const double open = ramp(t, 0.05, 0.45) * (1 - 0.6 * ramp(t, 1.1, 1.6));  // mmm -> ooo -> mmm
    const double hz = 98 + 30 * ramp(t, 0.0, 0.35) - 22 * ramp(t, 1.0, 1.6) + 2.5 * std::sin(2 * kPi * 5 * t);
    const double level = ramp(t, 0.0, 0.18) * (1 - ramp(t, 1.35, len));
    return Shape{hz, level, 0.05, 250 + 450 * open, 600 + 500 * open, 2300};
  });
  filterInPlace(s, Biquad::lowpass(1800.0));  // a big animal: dark, with little above the second formant
  normalize(s, 0.85f);
  fadeEdges(s, msToSamples(5), msToSamples(40));
  return s;
}

Samples neigh() {
  const double whinny = 1.25;
  Samples s = formantVoice(whinny, 23, [&](double t) {
    // Climbs fast, then falls while shaking ever more slowly.
    const double base = 620 + 380 * ramp(t, 0.0, 0.12) - 520 * ramp(t, 0.15, whinny);
    const double shakeHz = 17 - 7 * ramp(t, 0.2, whinny);
    const double hz = base * (1 + 0.09 * std::sin(2 * kPi * shakeHz * t));
    const double level = ramp(t, 0.0, 0.05) * (1 - ramp(t, 0.9, whinny)) * (0.75 + 0.25 * std::sin(2 * kPi * shakeHz * t));
    return Shape{hz, level, 0.15, 900, 1700, 3000};
  });
  // The snort: a short rough burst of breath through the nose.
  Samples snort = formantVoice(0.35, 29, [](double t) {
    const double level = ramp(t, 0.0, 0.03) * (1 - ramp(t, 0.12, 0.35));
    return Shape{70, level * 0.8, 1.2, 500, 1200, 2500};
  });
  mixInto(s, snort, msToSamples(1300), 1.0f);
  normalize(s, 0.85f);
  fadeEdges(s, msToSamples(5), msToSamples(40));
  return s;
}

Samples oink() {
  Samples s;
  const double starts[3] = {0.0, 0.26, 0.55};
  const double lengths[3] = {0.17, 0.15, 0.24};
  for (int k = 0; k < 3; ++k) {
    const double len = lengths[k];
    Samples grunt = formantVoice(len, 31 + k, [&](double t) {
      const double hz = (190 - 60 * ramp(t, 0.0, len)) * (1 + 0.06 * std::sin(2 * kPi * 38 * t));
      const double level = ramp(t, 0.0, 0.02) * (1 - ramp(t, len * 0.6, len)) * (0.7 + 0.3 * std::sin(2 * kPi * 38 * t));
      return Shape{hz, level, 0.35, 420, 1100, 2600};
    });
    mixInto(s, grunt, secondsToSamples(starts[k]), k == 2 ? 1.0f : 0.85f);
  }
  normalize(s, 0.85f);
  fadeEdges(s, msToSamples(3), msToSamples(30));
  return s;
}

}  // namespace assetgen::audio
