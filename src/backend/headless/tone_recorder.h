#pragma once
// The headless recorder: writes a tone for as long as it records, as 16-bit mono WAV data. The
// file is written as the real recorders write it: the temporary file is there from the start,
// and the tone goes into it when the recording stops.
#include "platform/audio/wav_writer.h"
#include "platform/core/clock.h"
#include "platform/system/devices.h"

namespace headless {

class ToneRecorder : public plat::Recorder {
 public:
  void bindClock(const plat::Clock& clock) { clock_ = &clock; }
  bool start(const std::string& file) override;
  void stop(Kept kept) override;
  void discard() override;
  bool recording() const override { return wav_.isOpen(); }
  void dropLeading(double ms) override { wav_.dropLeading(ms); }

  // Without one, a recording does not start (one console line), as on a device without a microphone.
  bool microphone = true;

  // Holds each take until answerTake(): a store that answers later, as the browser's does. The
  // take then lands (or not) even when the page left meanwhile, which hears nothing of it.
  void holdAnswers(bool hold) { holdAnswers_ = hold; }
  void answerTake(bool kept);

  static constexpr int kRate = 22050;

 private:
  const plat::Clock* clock_ = nullptr;
  double startedAt_ = 0;
  plat::WavWriter wav_;
  std::string file_;
  bool holdAnswers_ = false;
  std::string heldTake_;  // the complete take waiting for answerTake()
  Kept kept_;
};

// A WAV file of a 440 Hz tone lasting `ms`.
std::string toneWav(double ms, int rate);

}  // namespace headless
