/*
 * Tracks the longest gap between frames and emits it with the running count.
 */
#include "render/loop/frame_trace.h"

#include <algorithm>
#include <cmath>

namespace render {

void FrameTrace::frame(double doneMs, bool presented) {
  if (presented) ++count_;
  if (!started_) {
    started_ = true;
    last_ = since_ = doneMs;
    return;
  }
  longest_ = std::max(longest_, doneMs - last_);
  last_ = doneMs;
  // While tracing is off nothing resets, so the first line emitted covers all the time before.
  if (doneMs - since_ < 1000 || !trace_.enabled()) return;
  trace_.emit("frames", {{"n", count_}, {"longest", std::round(longest_ * 10) / 10}});
  since_ = doneMs;
  longest_ = 0;
}

}  // namespace render
