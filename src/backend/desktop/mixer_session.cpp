#include "backend/desktop/mixer_session.h"

#include "platform/core/log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <filesystem>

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

bool openOn(const char* driver, int bufferFrames) {
  // Over any SDL_AUDIODRIVER in the environment: that driver is the one that just failed.
  if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // Decoders must be loaded before the device opens, or only WAV is understood.
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  // One channel: every recording of the book is mono, and sounds are held decoded in the mixer's
  // format, so a second channel would double their memory for the same output. The device gets
  // the mix on all its speakers.
  if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 1, bufferFrames, nullptr,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) == 0)
    return true;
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

double mixerBytesToMs(const MixerFormat& fmt, unsigned bytes) {
  if (fmt.frequency <= 0 || fmt.frameBytes <= 0) return 0;
  return 1000.0 * (static_cast<double>(bytes) / fmt.frameBytes) / fmt.frequency;
}

}  // namespace desktop
