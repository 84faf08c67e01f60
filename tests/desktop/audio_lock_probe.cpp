/*
 * Stands in front of three library functions and gathers what the tests read through stats().
 * Every wrapper finds the next definition of its own name with dlsym on its first call and passes
 * the call on. Nesting depth and start time are per thread, while the counters are atomics shared
 * by all threads.
 */
#include "desktop/audio_lock_probe.h"

#include <SDL.h>
#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <cstddef>

namespace {

using Clock = std::chrono::steady_clock;

std::atomic<std::uint64_t> holds{0}, decodeCalls{0}, decodesUnderLock{0}, lockCalls{0};
std::atomic<long long> longestNs{0};
thread_local int depth = 0;
thread_local Clock::time_point heldSince;

template <typename Fn>
Fn next(const char* name) {
  return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

void SDL_LockAudioDevice(SDL_AudioDeviceID dev) {
  static const auto real = next<void (*)(SDL_AudioDeviceID)>("SDL_LockAudioDevice");
  real(dev);
  ++lockCalls;
  // The clock starts once the real lock is held, so time spent waiting for it is not counted.
  if (depth++ == 0) heldSince = Clock::now();
}

void SDL_UnlockAudioDevice(SDL_AudioDeviceID dev) {
  static const auto real = next<void (*)(SDL_AudioDeviceID)>("SDL_UnlockAudioDevice");
  if (depth > 0 && --depth == 0) {
    const long long ns = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - heldSince).count();
    long long seen = longestNs.load();
    // A failed exchange reloads seen, so the loop ends once another thread's longer hold stands.
    while (ns > seen && !longestNs.compare_exchange_weak(seen, ns)) {
    }
    ++holds;
  }
  real(dev);
}

// Declared without mpg123.h: only the name matters to the linker.
int mpg123_read(void* handle, void* out, std::size_t size, std::size_t* done) {
  static const auto real = next<int (*)(void*, void*, std::size_t, std::size_t*)>("mpg123_read");
  ++decodeCalls;
  if (depth > 0) ++decodesUnderLock;
  return real(handle, out, size, done);
}

}  // extern "C"

namespace audioprobe {

bool active() {
  // Any program that opened a mixer has locked the device at least once (channel allocation).
  return lockCalls.load() > 0;
}

// lockCalls is kept, so active() stays true after a reset.
void reset() {
  holds = 0;
  decodeCalls = 0;
  decodesUnderLock = 0;
  longestNs = 0;
}

LockStats stats() {
  LockStats s;
  s.holds = holds;
  s.longestHoldMs = static_cast<double>(longestNs.load()) / 1e6;
  s.decodeCalls = decodeCalls;
  s.decodesUnderLock = decodesUnderLock;
  return s;
}

}  // namespace audioprobe
