#pragma once
// Mono float sample buffers at the book's sample rate, and the few operations every renderer uses.
#include <cstddef>
#include <vector>

namespace assetgen::audio {

constexpr int kRate = 44100;
using Samples = std::vector<float>;

constexpr std::size_t msToSamples(double ms) { return static_cast<std::size_t>(ms * kRate / 1000.0 + 0.5); }
constexpr std::size_t secondsToSamples(double s) { return static_cast<std::size_t>(s * kRate + 0.5); }

// Adds src * gain into dst starting at offset, growing dst when src runs past its end.
void mixInto(Samples& dst, const Samples& src, std::size_t offset, float gain = 1.0f);
// Scales the buffer so that its largest magnitude is `peak` (a silent buffer stays silent).
void normalize(Samples& s, float peak);
float peakOf(const Samples& s);
float rms(const Samples& s);
// Linear fade-in over the first `in` samples and fade-out over the last `out` samples.
void fadeEdges(Samples& s, std::size_t in, std::size_t out);
// Adds the part of `s` beyond `length` onto its start and cuts it to `length`, so that ringing
// notes at the end carry on over the loop point instead of stopping there.
void foldIntoLoop(Samples& s, std::size_t length);
// Repeats a loop until `length` samples are filled.
Samples tile(const Samples& loop, std::size_t length);

}  // namespace assetgen::audio
