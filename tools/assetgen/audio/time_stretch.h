#pragma once
// Changes a sound's length without changing its pitch (waveform-similarity overlap-add).
#include "audio/pcm.h"

namespace assetgen::audio {

// Returns `in` stretched or squeezed to exactly `target` samples; `rate` is its sample rate.
Samples stretchTo(const Samples& in, std::size_t target, int rate);

}  // namespace assetgen::audio
