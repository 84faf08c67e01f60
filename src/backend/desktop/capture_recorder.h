#pragma once
// The recorder on SDL audio capture (the default capture device): 16-bit mono at 44.1 kHz,
// written as a WAV stream. The file replaces the previous recording only when a recording stops
// cleanly; an interrupted or failed one leaves the previous file as it was.
#include "platform/audio/wav_writer.h"
#include "platform/system/devices.h"

#include <SDL.h>

#include <string>

namespace desktop {

class CaptureRecorder : public plat::Recorder {
 public:
  static constexpr int kRate = 44100;
  CaptureRecorder() = default;
  ~CaptureRecorder() override;  // a recording still running is thrown away
  CaptureRecorder(const CaptureRecorder&) = delete;
  CaptureRecorder& operator=(const CaptureRecorder&) = delete;

  // False (one console line) with no capture device, or while a recording runs.
  bool start(const std::string& file) override;
  void stop(Kept kept) override;
  void discard() override;
  bool recording() const override { return device_ != 0; }
  // SDL tells no capture latency: the device's buffer, none on the disk and dummy drivers, which
  // hand each block over as it is read.
  double captureLatencyMs() const override { return latencyMs_; }
  void dropLeading(double ms) override { wav_.dropLeading(ms); }
  // Moves captured audio to the file; the main loop calls it every frame.
  void pump();

 private:
  void closeDevice();
  SDL_AudioDeviceID device_ = 0;
  bool audioStarted_ = false;
  double latencyMs_ = 1000.0 * 1024 / kRate;
  plat::WavWriter wav_;
};

}  // namespace desktop
