#pragma once
// Opening SDL_mixer: decoders first, then the device, with the silent "dummy" driver as fallback.
#include <SDL_audio.h>

#include <string>

namespace desktop {

struct MixerFormat {
  int frequency = 0;
  int channels = 0;
  int frameBytes = 0;  // bytes of one sample frame (all channels)
  unsigned short sampleFormat = 0;  // SDL's AUDIO_* code
};

// The open mixer's format, or nothing open (frequency 0).
MixerFormat openMixerFormat();

// Opens the mixer unless it is open. `preferDummy` goes straight to the silent driver (decoding
// only); otherwise the configured device is tried first and the dummy driver on failure, with one
// console line. Returns false when not even the dummy driver opens.
bool ensureMixerOpen(bool preferDummy, int bufferFrames = 512);

// Opens the mixer on the configured driver (SDL_AUDIODRIVER, else SDL's choice) or on the dummy
// driver, without a console line; false when it does not open. `keepFormat`: the device must take
// the format asked for (SDL converts), as sounds decoded for an earlier device are in it.
enum class MixerDriver { Configured, Dummy };
bool openMixerOn(MixerDriver driver, int bufferFrames, bool keepFormat);
// Closes the mixer and its hold on SDL's audio, so that the next opening may choose its driver.
void closeMixer();
// The SDL device the mixer opened last (for SDL_LockAudioDevice and device events); 0 when none.
SDL_AudioDeviceID mixerDeviceId();

// Duration in ms of `bytes` of audio in the open mixer's format.
double mixerBytesToMs(const MixerFormat& fmt, unsigned bytes);

}  // namespace desktop
