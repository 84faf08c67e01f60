/*
 * Keeps the latest keep_ frame times in a ring and takes percentiles from a sorted copy.
 */
#include "render/loop/frame_stats.h"

#include <algorithm>

namespace render {

void FrameStats::add(double ms) {
  if (ms_.size() < keep_)
    ms_.push_back(ms);
  else
    ms_[count_ % keep_] = ms;
  ++count_;
}

double FrameStats::percentile(double p) const {
  if (ms_.empty()) return 0;
  std::vector<double> v = ms_;
  std::sort(v.begin(), v.end());
  // Rounds down to a kept value: of 10, p = 0.99 picks index 8.
  return v[static_cast<std::size_t>(std::clamp(p, 0.0, 1.0) * static_cast<double>(v.size() - 1))];
}

}  // namespace render
