#pragma once
// Presented frames in the trace, for tools that measure a window run: once a second the count of
// frames presented so far and the longest gap between the ends of two frames of the loop since the
// last such line. A frame presents only when something changed, so a still page presents nothing.
#include "platform/system/trace.h"

#include <cstdint>

namespace render {

class FrameTrace {
 public:
  explicit FrameTrace(plat::Trace& trace) : trace_(trace) {}
  // A frame of the loop ended at `doneMs` (wall time, any origin), presented or not.
  void frame(double doneMs, bool presented);

 private:
  plat::Trace& trace_;
  std::uint64_t count_ = 0;
  bool started_ = false;
  double last_ = 0, since_ = 0, longest_ = 0;
};

}  // namespace render
