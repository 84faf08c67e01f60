/*
 * Stands in for a microphone by writing a 440 Hz tone as long as the time between start and stop
 * on the bound clock. The answer about the take is given at once, or held until answerTake() moves
 * the file into place or removes it.
 */
#include "backend/headless/tone_recorder.h"

#include "platform/audio/wav_file.h"
#include "platform/core/log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace headless {

std::string toneWav(double ms, int rate) {
  // Half a second at 22050 Hz gives 11025 samples; a negative length gives none.
  const auto frames = static_cast<std::size_t>(std::llround(std::max(0.0, ms) * rate / 1000.0));
  constexpr double kTwoPi = 6.283185307179586;
  std::vector<std::int16_t> samples(frames);
  for (std::size_t i = 0; i < frames; ++i)
    samples[i] = static_cast<std::int16_t>(8000 * std::sin(kTwoPi * 440.0 * static_cast<double>(i) / rate));
  return plat::wavFile(rate, 1, samples);
}

bool ToneRecorder::start(const std::string& file) {
  if (recording()) stop([](bool) {});
  if (!microphone) {
    plat::log("recorder: no microphone; nothing recorded");
    return false;
  }
  startedAt_ = (clock_ ? clock_->now() : 0);
  file_ = file;
  return wav_.open(file, kRate, 1);
}

void ToneRecorder::stop(Kept kept) {
  if (!recording()) return kept(false);
  const std::string tone = toneWav((clock_ ? clock_->now() : 0) - startedAt_, kRate);
  // Only the samples are passed on, without the header toneWav put before them.
  wav_.write(tone.data() + plat::kWavHeaderBytes, tone.size() - plat::kWavHeaderBytes);
  if (!holdAnswers_) return kept(wav_.finish());
  if (!wav_.complete()) return kept(false);
  heldTake_ = wav_.partialFile();
  kept_ = std::move(kept);
}

void ToneRecorder::discard() {
  // Only the callback is forgotten: a held take can still be answered, with nobody told.
  kept_ = nullptr;
  wav_.abandon();
}

void ToneRecorder::answerTake(bool kept) {
  if (heldTake_.empty()) return;
  if (!kept || std::rename(heldTake_.c_str(), file_.c_str()) != 0) {
    std::remove(heldTake_.c_str());
    kept = false;
  }
  heldTake_.clear();
  // The callback is taken out before it is called, so it may itself begin another take.
  const Kept told = std::move(kept_);
  kept_ = nullptr;
  if (told) told(kept);
}

}  // namespace headless
