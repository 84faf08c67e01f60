#pragma once
// Presented frames in the trace, for tools that measure a window run: once a second the count of
// frames presented so far and the longest present-to-present gap since the last such line.
#include "platform/system/trace.h"

#include <cstdint>

namespace sdlb {

class FrameTrace {
 public:
  explicit FrameTrace(plat::Trace& trace) : trace_(trace) {}
  // A frame was presented at `doneMs` (wall time, any origin).
  void presented(double doneMs);

 private:
  plat::Trace& trace_;
  std::uint64_t count_ = 0;
  double last_ = 0, since_ = 0, longest_ = 0;
};

}  // namespace sdlb
