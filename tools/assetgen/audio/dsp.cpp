/*
 * Supplies the signal building blocks that the sound generators share: a table sine, second-order
 * filters, a reverb and reading at a varying speed. Biquad and Reverb carry state from one sample
 * to the next, so samples must go through in order and each signal needs an object of its own.
 * Resampling and vibrato both rest on sampleAt, which reads a buffer between its samples.
 */
#include "audio/dsp.h"

#include <algorithm>

namespace assetgen::audio {

namespace {
constexpr int kTableSize = 4096;
// The extra last entry closes the cycle, so interpolating from index 4095 has a right-hand
// neighbour.
const std::array<float, kTableSize + 1>& sineTable() {
  static const auto table = [] {
    std::array<float, kTableSize + 1> t{};
    for (int i = 0; i <= kTableSize; ++i) t[i] = static_cast<float>(std::sin(2.0 * kPi * i / kTableSize));
    return t;
  }();
  return table;
}
}  // namespace

float fastSin(double phaseCycles) {
  // Taking the floor wraps negative phases too: -0.25 becomes 0.75.
  const double frac = phaseCycles - std::floor(phaseCycles);
  const double pos = frac * kTableSize;
  const int i = static_cast<int>(pos);
  const float t = static_cast<float>(pos - i);
  const auto& tab = sineTable();
  return tab[i] + (tab[i + 1] - tab[i]) * t;
}

void Biquad::set(double b0, double b1, double b2, double a0, double a1, double a2) {
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = a1 / a0;
  a2_ = a2 / a0;
}

void Biquad::setLowpass(double hz, double q) {
  // Limiting the frequency to 0.45 of the rate keeps a swept cutoff below half the rate, where the
  // design stops holding.
  const double w = 2 * kPi * std::min(hz, kRate * 0.45) / kRate, c = std::cos(w), al = std::sin(w) / (2 * q);
  set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + al, -2 * c, 1 - al);
}

Biquad Biquad::lowpass(double hz, double q) {
  Biquad f;
  f.setLowpass(hz, q);
  return f;
}

Biquad Biquad::highpass(double hz, double q) {
  Biquad f;
  const double w = 2 * kPi * hz / kRate, c = std::cos(w), al = std::sin(w) / (2 * q);
  f.set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + al, -2 * c, 1 - al);
  return f;
}

void Biquad::setBandpass(double hz, double q) {
  const double w = 2 * kPi * std::min(hz, kRate * 0.45) / kRate, c = std::cos(w), al = std::sin(w) / (2 * q);
  set(al, 0, -al, 1 + al, -2 * c, 1 - al);
}

Biquad Biquad::bandpass(double hz, double q) {
  Biquad f;
  f.setBandpass(hz, q);
  return f;
}

Biquad Biquad::peaking(double hz, double q, double gainDb) {
  Biquad f;
  // The boost enters both numerator and denominator, hence 40 rather than 20: 6 dB gives a of
  // 1.41, and the peak gain is its square, about 2.
  const double a = std::pow(10.0, gainDb / 40), w = 2 * kPi * hz / kRate, c = std::cos(w),
               al = std::sin(w) / (2 * q);
  f.set(1 + al * a, -2 * c, 1 - al * a, 1 + al / a, -2 * c, 1 - al / a);
  return f;
}

float Biquad::process(float x) {
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return static_cast<float>(y);
}

// The filter arrives by value, so the caller's copy keeps its own state.
void filterInPlace(Samples& s, Biquad f) {
  for (float& x : s) x = f.process(x);
}

// Size 0 to 1 maps to a feedback of 0.7 to 0.98; it must stay below 1 or the echoes would not die
// away.
Reverb::Reverb(double size, double damping)
    : feedback_(static_cast<float>(0.7 + 0.28 * size)), damp_(static_cast<float>(damping)) {
  const int combLengths[4] = {1557, 1617, 1491, 1422};
  const int allpassLengths[2] = {556, 441};
  for (int i = 0; i < 4; ++i) combs_[i].buf.assign(combLengths[i], 0.0f);
  for (int i = 0; i < 2; ++i) allpasses_[i].buf.assign(allpassLengths[i], 0.0f);
}

float Reverb::process(float x) {
  float sum = 0.0f;
  for (Comb& c : combs_) {
    const float out = c.buf[c.pos];
    // A one-pole low-pass inside the loop, so higher frequencies fade sooner with each pass.
    c.store = out * (1 - damp_) + c.store * damp_;
    c.buf[c.pos] = x * 0.015f + c.store * feedback_;
    c.pos = (c.pos + 1) % c.buf.size();
    sum += out;
  }
  for (AllPass& a : allpasses_) {
    const float buffered = a.buf[a.pos];
    const float out = buffered - sum;
    a.buf[a.pos] = sum + buffered * 0.5f;
    a.pos = (a.pos + 1) % a.buf.size();
    sum = out;
  }
  return sum;
}

void addReverb(Samples& s, double size, double damping, float wet, double tailSeconds) {
  s.resize(s.size() + secondsToSamples(tailSeconds), 0.0f);
  Reverb r(size, damping);
  for (float& x : s) x += wet * r.process(x);
}

namespace {
// Catmull-Rom interpolation of `in` at a fractional position (zero outside).
float sampleAt(const Samples& in, double pos) {
  auto at = [&](long i) { return i < 0 || i >= static_cast<long>(in.size()) ? 0.0f : in[i]; };
  const long i = static_cast<long>(std::floor(pos));
  const float t = static_cast<float>(pos - i);
  const float p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
  return p1 + 0.5f * t * (p2 - p0 + t * (2 * p0 - 5 * p1 + 4 * p2 - p3 + t * (3 * (p1 - p2) + p3 - p0)));
}
}  // namespace

Samples resample(const Samples& in, double ratio) {
  if (in.empty()) return {};
  Samples out(static_cast<std::size_t>(in.size() * ratio));
  for (std::size_t j = 0; j < out.size(); ++j) out[j] = sampleAt(in, j / ratio);
  return out;
}

Samples readAtSpeed(const Samples& in, const std::function<double(double, double)>& speed) {
  Samples out(in.size());
  double pos = 0;
  for (std::size_t j = 0; j < in.size(); ++j) {
    out[j] = sampleAt(in, pos);
    // Advancing after the read keeps the first sample in place; at a constant speed of 2 the input
    // is used up halfway through the output.
    pos += speed(static_cast<double>(j) / kRate, static_cast<double>(j) / in.size());
  }
  return out;
}

Samples withVibrato(const Samples& in, double hz, double depth, double delaySeconds) {
  return readAtSpeed(in, [=](double seconds, double) {
    const double t = seconds - delaySeconds;
    // The sine starts at zero when the delay ends, and the depth grows from zero with it, so the
    // pitch sets off without a jump.
    return t <= 0 ? 1.0 : 1.0 + depth * std::min(1.0, t / 0.2) * std::sin(2 * kPi * hz * t);
  });
}

}  // namespace assetgen::audio
