#pragma once
// Watches SDL's audio lock from inside a program that exports its symbols (ENABLE_EXPORTS): the
// probe defines SDL_LockAudioDevice, SDL_UnlockAudioDevice and mpg123_read, which SDL_mixer and
// the backend then call in place of the libraries' own, and passes every call on. It counts the
// lock's holds, times the longest, and counts MP3 decoding done while the calling thread holds
// the lock (the audio callback cannot run then, so the output stalls).
#include <cstdint>

namespace audioprobe {

struct LockStats {
  std::uint64_t holds = 0;           // outermost lock/unlock pairs
  double longestHoldMs = 0;          // of those, by the steady clock
  std::uint64_t decodeCalls = 0;     // mpg123_read calls, on any thread
  std::uint64_t decodesUnderLock = 0;  // of those, made while holding the audio lock
};

// True when the calls really come through the probe (the program exports its symbols).
bool active();
void reset();
LockStats stats();

}  // namespace audioprobe
