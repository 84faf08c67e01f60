#pragma once
// The headless recorder: writes a tone for as long as it records, as 16-bit mono WAV data.
#include "platform/core/clock.h"
#include "platform/system/devices.h"

namespace headless {

class ToneRecorder : public plat::Recorder {
 public:
  void bindClock(const plat::Clock& clock) { clock_ = &clock; }
  bool start(const std::string& file) override;
  void stop() override;
  bool recording() const override { return recording_; }

  static constexpr int kRate = 22050;

 private:
  const plat::Clock* clock_ = nullptr;
  std::string file_;
  double startedAt_ = 0;
  bool recording_ = false;
};

// A WAV file of a 440 Hz tone lasting `ms`.
std::string toneWav(double ms, int rate);

}  // namespace headless
