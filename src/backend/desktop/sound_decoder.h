#pragma once
// Decodes a sound file whole into the open mixer's format, on any thread, without SDL_mixer's
// loader: that one decodes MP3 with the audio device locked, so the audio callback waits for the
// whole decoding and the output stalls (tens of ms for a long verse). Plain WAV is read in
// blocks (other WAVs through SDL's reader), MP3 through libmpg123; the conversion runs in an SDL
// audio stream of our own. Other formats fall back to SDL_mixer's loader, lock and all.
#include "backend/desktop/mixer_session.h"
#include "backend/desktop/pcm_buffer.h"

#include <atomic>
#include <cstddef>
#include <optional>
#include <string>

namespace desktop {

// Shared with a decoding on a worker: how far it got, and a request to give up.
struct DecodeProgress {
  std::atomic<std::size_t> bytes{0};
  std::atomic<bool> cancel{false};
};

// The samples in `out`'s format, or nothing (unreadable, undecodable, or cancelled).
std::optional<PcmBuffer> decodeSound(const std::string& file, const MixerFormat& out,
                                     DecodeProgress* progress = nullptr);

// The length in ms that the headers of a plain WAV or an MP3 give (exact for MP3 with the
// encoder's tag) without decoding; nothing for other files or when the headers do not tell.
std::optional<double> headerLengthMs(const std::string& file);

}  // namespace desktop
