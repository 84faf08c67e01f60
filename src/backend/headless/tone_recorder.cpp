/*
 * Turns the time between start and stop into a 440 Hz tone. Starting only notes the file name and
 * the clock; the samples are made and written in one go at stop.
 */
#include "backend/headless/tone_recorder.h"

#include "platform/audio/wav_file.h"
#include "platform/core/log.h"
#include "platform/system/files.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace headless {

std::string toneWav(double ms, int rate) {
  // A negative length counts as zero and gives no samples; 500 ms at 22050 Hz gives 11025.
  const auto frames = static_cast<std::size_t>(std::llround(std::max(0.0, ms) * rate / 1000.0));
  constexpr double kTwoPi = 6.283185307179586;
  std::vector<std::int16_t> samples(frames);
  for (std::size_t i = 0; i < frames; ++i)
    samples[i] = static_cast<std::int16_t>(8000 * std::sin(kTwoPi * 440.0 * static_cast<double>(i) / rate));
  return plat::wavFile(rate, 1, samples);
}

bool ToneRecorder::start(const std::string& file) {
  // The earlier recording is written out before its file name and start time are overwritten.
  if (recording_) stop();
  file_ = file;
  startedAt_ = (clock_ ? clock_->now() : 0);
  recording_ = true;
  return true;
}

void ToneRecorder::stop() {
  if (!recording_) return;
  recording_ = false;
  if (!plat::writeFileAtomic(file_, toneWav((clock_ ? clock_->now() : 0) - startedAt_, kRate)))
    plat::log("recorder: could not write " + file_);
}

}  // namespace headless
