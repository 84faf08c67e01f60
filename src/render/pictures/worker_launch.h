#pragma once
// Background reading: on a worker thread natively; in a browser build (no threads) deferred, so
// the work runs on the main thread when its result is first looked at.
#include <chrono>
#include <future>

namespace render {

#if defined(__EMSCRIPTEN__)
inline constexpr std::launch kWorkerLaunch = std::launch::deferred;
#else
inline constexpr std::launch kWorkerLaunch = std::launch::async;
#endif

// For work done ahead on a worker thread: the thread yields the cores to the frames being drawn
// (the main thread's and a software renderer's), which would otherwise share them evenly with
// reading. A deferred launch runs on the main thread, which keeps its priority.
void lowerWorkerPriority();

// The result is there, or (deferred) can be had now without waiting for a thread.
template <class T>
bool resultAtHand(const std::future<T>& f) {
  return f.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
}

}  // namespace render
