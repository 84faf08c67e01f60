#include "backend/desktop/mixer_session.h"

#include "platform/core/log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace desktop {

MixerFormat openMixerFormat() {
  MixerFormat s;
  Uint16 format = 0;
  if (Mix_QuerySpec(&s.frequency, &format, &s.channels) == 0) return {};
  s.frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * s.channels;
  s.sampleFormat = format;
  return s;
}

namespace {

SDL_AudioDeviceID openedDevice = 0;

// SDL_mixer does not tell which device it opened: it is the one that is open now and was not.
std::vector<SDL_AudioDeviceID> openDevices() {
  std::vector<SDL_AudioDeviceID> ids;
  for (SDL_AudioDeviceID id = 1; id <= 32; ++id)
    if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) ids.push_back(id);
  return ids;
}

bool openOn(const char* driver, int bufferFrames, bool keepFormat = false) {
  // Over any SDL_AUDIODRIVER in the environment: that driver is the one that just failed. Without
  // a driver, the configured one again.
  if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  else SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  const auto before = openDevices();
  // Decoders must be loaded before the device opens, or only WAV is understood.
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  // One channel: every recording of the book is mono, and sounds are held decoded in the mixer's
  // format, so a second channel would double their memory for the same output. The device gets
  // the mix on all its speakers.
  if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 1, bufferFrames, nullptr,
                          keepFormat ? 0 : SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) == 0) {
    openedDevice = 0;
    for (SDL_AudioDeviceID id : openDevices())
      if (std::find(before.begin(), before.end(), id) == before.end()) openedDevice = id;
    return true;
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

// No sound card, no sound server and no driver asked for: SDL would settle on ALSA, fail to
// open it, and leaving ALSA for the dummy driver waits for its hot-plug thread (about 100 ms at
// start-up). Going to the dummy driver directly saves that.
bool plainlyNoSound() {
  std::error_code ec;
  if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER") || std::filesystem::exists("/dev/snd", ec) ||
      std::filesystem::exists("/dev/dsp", ec))
    return false;
  if (const char* run = std::getenv("XDG_RUNTIME_DIR"))
    for (const char* sock : {"/pulse/native", "/pipewire-0"})
      if (std::filesystem::exists(std::string(run) + sock, ec)) return false;
  return true;
}

}  // namespace

bool ensureMixerOpen(bool preferDummy, int bufferFrames) {
  if (openMixerFormat().frequency > 0) return true;
  if (!preferDummy && plainlyNoSound()) {
    plat::log("audio: no sound device; running silent on the dummy driver");
    preferDummy = true;
  }
  if (!preferDummy) {
    if (openOn(nullptr, bufferFrames)) return true;
    plat::log(std::string("audio: no sound device (") + Mix_GetError() + "); running silent on the dummy driver");
  }
  if (openOn("dummy", bufferFrames)) return true;
  plat::log(std::string("audio: the mixer does not open even on the dummy driver: ") + Mix_GetError());
  return false;
}

bool openMixerOn(MixerDriver driver, int bufferFrames, bool keepFormat) {
  return openOn(driver == MixerDriver::Dummy ? "dummy" : nullptr, bufferFrames, keepFormat);
}

void closeMixer() {
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  openedDevice = 0;
}

SDL_AudioDeviceID mixerDeviceId() { return openedDevice; }

double mixerBytesToMs(const MixerFormat& fmt, unsigned bytes) {
  if (fmt.frequency <= 0 || fmt.frameBytes <= 0) return 0;
  return 1000.0 * (static_cast<double>(bytes) / fmt.frameBytes) / fmt.frequency;
}

}  // namespace desktop
