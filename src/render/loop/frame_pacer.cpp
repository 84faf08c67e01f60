#include "render/loop/frame_pacer.h"

#include <algorithm>

namespace render {

double FramePacer::sleepAfter(double frameBegan, double presentBegan, double now, bool heavyNext) {
  presentWait_ = 0.9 * presentWait_ + 0.1 * std::max(0.0, now - presentBegan);
  if (next_ < 0) next_ = now;
  next_ += period_;
  if (heavyNext) {
    next_ = now;
    return 0;
  }
  if (vsyncPaces()) {
    next_ = now;
    return std::max(0.0, frameBegan + period_ - now);
  }
  if (next_ <= now) {  // late: start counting again from now rather than racing to catch up
    next_ = now;
    return 0;
  }
  return next_ - now;
}

}  // namespace render
