#pragma once
// When the desktop loop runs its next frame. A timer (the next word of a verse) wakes the loop
// when it is due rather than at the next paced frame. A paced frame due less than half a period
// before a timer waits for it: a frame that began just before the timer (drawing and presenting
// take several milliseconds) would leave the timer for the frame after it, a whole frame late.
#include <optional>

namespace desktop {

// Wall time (ms) of the next frame: `frameDueMs` is when the loop's pacing wants it, `timerInMs`
// how long until the next timer is due on the book's clock (none: no timer), `periodMs` the
// frame period.
double nextFrameAt(double nowMs, double frameDueMs, std::optional<double> timerInMs, double periodMs);

}  // namespace desktop
