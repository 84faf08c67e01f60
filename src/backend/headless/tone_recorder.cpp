#include "backend/headless/tone_recorder.h"

#include "platform/core/log.h"
#include "platform/system/files.h"

#include <cmath>
#include <cstdint>

namespace headless {

namespace {
void put16(std::string& s, std::uint16_t v) {
  s.push_back(static_cast<char>(v & 0xff));
  s.push_back(static_cast<char>(v >> 8));
}
void put32(std::string& s, std::uint32_t v) {
  put16(s, static_cast<std::uint16_t>(v & 0xffff));
  put16(s, static_cast<std::uint16_t>(v >> 16));
}
}  // namespace

std::string toneWav(double ms, int rate) {
  const auto frames = static_cast<std::uint32_t>(std::llround(std::max(0.0, ms) * rate / 1000.0));
  std::string s = "RIFF";
  put32(s, 36 + frames * 2);
  s += "WAVEfmt ";
  put32(s, 16);
  put16(s, 1);  // PCM
  put16(s, 1);  // mono
  put32(s, static_cast<std::uint32_t>(rate));
  put32(s, static_cast<std::uint32_t>(rate * 2));
  put16(s, 2);
  put16(s, 16);
  s += "data";
  put32(s, frames * 2);
  constexpr double kTwoPi = 6.283185307179586;
  for (std::uint32_t i = 0; i < frames; ++i)
    put16(s, static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(kTwoPi * 440.0 * i / rate))));
  return s;
}

bool ToneRecorder::start(const std::string& file) {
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
