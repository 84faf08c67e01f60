/*
 * Changes a sound's length by copying overlapping frames from the input at one spacing and laying
 * them down at another. Frames after the first may shift a little to where they best continue the
 * one before, which keeps the waveform's periods aligned. Inputs or targets shorter than two
 * frames go through plain resampling instead.
 */
#include "audio/time_stretch.h"

#include "audio/dsp.h"

#include <algorithm>
#include <cmath>

namespace assetgen::audio {

Samples stretchTo(const Samples& in, std::size_t target, int rate) {
  const std::size_t frame = 2 * static_cast<std::size_t>(0.012 * rate);
  const std::size_t hop = frame / 2;
  const long tolerance = static_cast<long>(frame / 4);
  if (target == 0) return {};
  if (in.size() < 2 * frame || target < 2 * frame)
    return resample(in, static_cast<double>(target) / std::max<std::size_t>(in.size(), 1));

  std::vector<float> window(frame);
  // Windows half a frame apart add up to 1, so overlaps keep their level.
  for (std::size_t i = 0; i < frame; ++i) window[i] = static_cast<float>(0.5 - 0.5 * std::cos(2 * kPi * i / frame));

  const double analysisHop = static_cast<double>(hop) * in.size() / target;
  const long lastStart = static_cast<long>(in.size() - frame);
  // The spare frame gives the last frames room to run past the target before the cut.
  Samples out(target + frame, 0.0f);
  long previous = 0;
  for (std::size_t m = 0; m * hop < target; ++m) {
    long pos = 0;
    if (m > 0) {
      // Pick the input frame near the nominal position that best continues the previous one.
      const long natural = std::min(previous + static_cast<long>(hop), lastStart);
      const long nominal = std::min(static_cast<long>(m * analysisHop), lastStart);
      double best = -1e30;
      pos = nominal;
      for (long d = -tolerance; d <= tolerance; ++d) {
        const long p = nominal + d;
        if (p < 0 || p > lastStart) continue;
        double c = 0;
        for (std::size_t i = 0; i < hop; i += 2) c += in[natural + i] * in[p + i];
        if (c > best) {
          best = c;
          pos = p;
        }
      }
    }
    // The first frame keeps its start at full level, so the sound's onset stays where it was.
    for (std::size_t i = 0; i < frame; ++i) out[m * hop + i] += in[pos + i] * (m == 0 && i < hop ? 1.0f : window[i]);
    // The next search continues from the frame actually chosen, not from its nominal place.
    previous = pos;
  }
  out.resize(target);
  return out;
}

}  // namespace assetgen::audio
