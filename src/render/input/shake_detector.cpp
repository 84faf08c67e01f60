/*
 * Compares a reading's magnitude with the threshold; ignored readings do not extend the refractory
 * time, so steady shaking reports repeatedly.
 */
#include "render/input/shake_detector.h"

#include <cmath>

namespace render {

bool ShakeDetector::feed(double x, double y, double z, double nowMs) {
  if (std::sqrt(x * x + y * y + z * z) < threshold_) return false;
  if (shaken_ && nowMs - lastShake_ < refractoryMs_) return false;
  shaken_ = true;
  lastShake_ = nowMs;
  return true;
}

}  // namespace render
