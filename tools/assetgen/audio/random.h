#pragma once
// A small seeded generator, so that every noise source renders the same bytes on every run.
#include <cstdint>

namespace assetgen::audio {

class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  std::uint64_t next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1Dull;
  }
  // Uniform in [0, 1).
  double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
  // Uniform in [-1, 1).
  float bipolar() { return static_cast<float>(uniform() * 2.0 - 1.0); }

 private:
  std::uint64_t state_;
};

}  // namespace assetgen::audio
