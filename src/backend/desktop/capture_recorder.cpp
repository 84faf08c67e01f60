/*
 * Captures through SDL's own queue: start() opens the device, pump() moves queued samples to the
 * WAV writer, and stop() or discard() ends the take. A nonzero device_ is what marks a recording
 * as running, so each failure after opening has to close it again.
 */
#include "backend/desktop/capture_recorder.h"

#include "platform/core/log.h"

#include <string>
#include <vector>

namespace desktop {

CaptureRecorder::~CaptureRecorder() {
  closeDevice();
  wav_.abandon();
  if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool CaptureRecorder::start(const std::string& file) {
  if (recording()) {
    plat::log("recorder: already recording; the new recording is not started");
    return false;
  }
  // Started at the first recording and kept for later ones; the flag lets the destructor quit only
  // what was started here.
  if (!audioStarted_) audioStarted_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  SDL_AudioSpec want{}, got{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = nullptr;  // queued: pump() takes the samples on the main thread
  // Allowing no changes (the last 0) makes SDL convert to the wanted format, so the rate given to
  // the WAV writer holds on any hardware.
  device_ = audioStarted_ ? SDL_OpenAudioDevice(nullptr, 1, &want, &got, 0) : 0;
  if (device_ == 0) {
    plat::log(std::string("recorder: no capture device (") + SDL_GetError() + "); nothing recorded");
    return false;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  const std::string name = driver ? driver : "";
  // A buffer of 1024 samples at 44100 Hz gives about 23.2 ms.
  latencyMs_ = name == "disk" || name == "dummy" || got.freq <= 0 ? 0 : 1000.0 * got.samples / got.freq;
  if (!wav_.open(file, kRate, 1)) {
    closeDevice();
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void CaptureRecorder::pump() {
  if (!device_) return;
  std::vector<std::uint8_t> buf(16384);
  while (Uint32 n = SDL_DequeueAudio(device_, buf.data(), static_cast<Uint32>(buf.size()))) wav_.write(buf.data(), n);
}

void CaptureRecorder::stop(Kept kept) {
  if (!device_) return kept(false);
  SDL_PauseAudioDevice(device_, 1);
  // Drains what was queued before the pause; closing the device first would lose the end of the
  // take.
  pump();
  closeDevice();
  kept(wav_.finish());
}

void CaptureRecorder::discard() {
  closeDevice();
  wav_.abandon();
}

void CaptureRecorder::closeDevice() {
  if (device_) SDL_CloseAudioDevice(device_);
  device_ = 0;
}

}  // namespace desktop
