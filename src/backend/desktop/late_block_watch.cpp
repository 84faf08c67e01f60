/*
 * Tells when the late blocks counted within one stretch of time reach a limit.
 */
#include "backend/desktop/late_block_watch.h"

namespace desktop {

bool LateBlockWatch::tooMany(double wallMs, long long late) {
  if (windowStart_ < 0 || wallMs - windowStart_ > kWindowMs) {
    windowStart_ = wallMs;
    count_ = 0;
  }
  // The argument is a running total, so only its growth counts.
  count_ += static_cast<int>(late - seen_);
  seen_ = late;
  return count_ >= kLateInWindow;
}

}  // namespace desktop
