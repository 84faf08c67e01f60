#pragma once
// The recorder on the browser's microphone (js/web_recorder.lib.js): mono 16-bit at the audio context's
// rate, written as a WAV stream that replaces the previous recording only when it stops cleanly
// and the browser's store has taken it (js/web_storage.lib.js): the page is told a few frames
// after stop(), from pump(). A take whose cross-tab lock (web_writer_lock.cpp) went to another tab
// is not kept.
// A recording starts only once the browser allows the microphone; until then (the first Record
// asks), with no microphone, or with its use refused, it does not start (one console line), as on
// a desktop without a capture device.
#include "platform/audio/wav_writer.h"
#include "platform/system/devices.h"

namespace web {

class WebRecorder : public plat::Recorder {
 public:
  WebRecorder();
  ~WebRecorder() override;  // a recording still running is thrown away
  WebRecorder(const WebRecorder&) = delete;
  WebRecorder& operator=(const WebRecorder&) = delete;

  bool start(const std::string& file) override;
  void stop(Kept kept) override;
  void discard() override;
  bool recording() const override { return recording_; }
  // The track's latency as the browser tells it, once the microphone is open.
  double captureLatencyMs() const override;
  // The capture opens a while after the start: the take is aligned at its first block, by the
  // lead asked for less that while (and plus the track's latency, known only then).
  void dropLeading(double ms) override { leadMs_ = ms; }
  // Moves captured samples to the file, and tells a stopped take's answer once the store has
  // given it; the main loop calls it every frame.
  void pump();

 private:
  void answerTake();

  bool recording_ = false;
  std::string file_;
  int take_ = 0;  // the store's ticket of the take being stored
  Kept kept_;     // told the store's answer
  std::size_t samples_ = 0;
  double leadMs_ = 0;
  bool aligned_ = false;
  void align();
  plat::WavWriter wav_;
};

}  // namespace web
