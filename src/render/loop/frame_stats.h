#pragma once
// Frame times of the last minute or so, for the closing console line; fixed memory however long
// the app runs.
#include <cstddef>
#include <vector>

namespace render {

class FrameStats {
 public:
  explicit FrameStats(std::size_t keep = 4096) : keep_(keep) { ms_.reserve(keep); }
  void add(double ms);
  double percentile(double p) const;  // p in 0..1, over the frames kept
  unsigned long long count() const { return count_; }

 private:
  std::size_t keep_;
  std::vector<double> ms_;
  unsigned long long count_ = 0;
};

}  // namespace render
