#include "backend/headless/tone_recorder.h"

#include "platform/audio/wav_file.h"
#include "platform/core/log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace headless {

std::string toneWav(double ms, int rate) {
  const auto frames = static_cast<std::size_t>(std::llround(std::max(0.0, ms) * rate / 1000.0));
  constexpr double kTwoPi = 6.283185307179586;
  std::vector<std::int16_t> samples(frames);
  for (std::size_t i = 0; i < frames; ++i)
    samples[i] = static_cast<std::int16_t>(8000 * std::sin(kTwoPi * 440.0 * static_cast<double>(i) / rate));
  return plat::wavFile(rate, 1, samples);
}

bool ToneRecorder::start(const std::string& file) {
  if (recording()) stop();
  if (!microphone) {
    plat::log("recorder: no microphone; nothing recorded");
    return false;
  }
  startedAt_ = (clock_ ? clock_->now() : 0);
  return wav_.open(file, kRate, 1);
}

bool ToneRecorder::stop() {
  if (!recording()) return false;
  const std::string tone = toneWav((clock_ ? clock_->now() : 0) - startedAt_, kRate);
  wav_.write(tone.data() + plat::kWavHeaderBytes, tone.size() - plat::kWavHeaderBytes);
  return wav_.finish();
}

}  // namespace headless
