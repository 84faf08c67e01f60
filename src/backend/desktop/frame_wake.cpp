#include "backend/desktop/frame_wake.h"

namespace desktop {

double nextFrameAt(double nowMs, double frameDueMs, std::optional<double> timerInMs, double periodMs) {
  if (!timerInMs) return frameDueMs;
  // A timer already due but not fired waits for the clock (a device late with its block, or
  // stalled): a millisecond apart, the loop does not spin meanwhile.
  const double timerAt = nowMs + (*timerInMs > 0 ? *timerInMs : 1.0);
  return timerAt <= frameDueMs + periodMs / 2 ? timerAt : frameDueMs;
}

}  // namespace desktop
