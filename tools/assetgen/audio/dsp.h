#pragma once
// Filters, oscillators and effects shared by the instruments, the animal calls and the singer.
#include "audio/pcm.h"

#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace assetgen::audio {

constexpr double kPi = 3.14159265358979323846;

inline double midiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// Table sine: phase in cycles (any real value).
float fastSin(double phaseCycles);

// Second-order filter (RBJ cookbook forms), direct form I.
class Biquad {
 public:
  static Biquad lowpass(double hz, double q = 0.707);
  static Biquad highpass(double hz, double q = 0.707);
  static Biquad bandpass(double hz, double q);
  static Biquad peaking(double hz, double q, double gainDb);
  float process(float x);
  // Retune in place, keeping the state (for filters that move while they play).
  void setLowpass(double hz, double q = 0.707);
  void setBandpass(double hz, double q);

 private:
  void set(double b0, double b1, double b2, double a0, double a1, double a2);
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Runs a filter over a whole buffer.
void filterInPlace(Samples& s, Biquad f);

inline float softClip(float x) { return std::tanh(x); }

// A small mono room: four damped combs into two all-passes. `wet` is the level of the tail.
class Reverb {
 public:
  Reverb(double size, double damping);
  float process(float x);

 private:
  struct Comb { std::vector<float> buf; std::size_t pos = 0; float store = 0; };
  struct AllPass { std::vector<float> buf; std::size_t pos = 0; };
  std::array<Comb, 4> combs_;
  std::array<AllPass, 2> allpasses_;
  float feedback_, damp_;
};
// Adds a reverb tail of level `wet` to the buffer (which grows by `tailSeconds`).
void addReverb(Samples& s, double size, double damping, float wet, double tailSeconds);

// A singer's vibrato: the pitch swings by +-`depth` (a fraction) at `hz`, growing in over 0.2 s
// after `delaySeconds`. The length stays the same; the start is untouched.
Samples withVibrato(const Samples& in, double hz, double depth, double delaySeconds);
// `in` read at a varying speed(seconds, share of the way): above 1 raises the pitch and uses the
// input up sooner (silence past its end). As long as `in`.
Samples readAtSpeed(const Samples& in, const std::function<double(double, double)>& speed);

// Resamples by `ratio` output samples per input sample (Catmull-Rom interpolation).
Samples resample(const Samples& in, double ratio);

}  // namespace assetgen::audio
