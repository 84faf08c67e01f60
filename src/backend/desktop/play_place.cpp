/*
 * Turns the time already gone since a play's logical start into whole passes and a frame offset.
 */
#include "backend/desktop/play_place.h"

#include <algorithm>
#include <cmath>

namespace desktop {

PlayPlace playPlace(std::optional<double> heardAtMs, double fromMs, int rate, long long frames, int loops) {
  if (frames <= 0) return {true, 0, 0};
  const long long into = heardAtMs ? std::max(0LL, std::llround((*heardAtMs - fromMs) * rate / 1000.0)) : 0;
  // 11025 frames into a 10000-frame sound with 2 loops: skip 1025, 1 loop left.
  const long long passes = into / frames;
  if (loops >= 0 && passes > loops) return {true, 0, 0};
  return {false, into % frames, loops < 0 ? -1 : loops - static_cast<int>(passes)};
}

}  // namespace desktop
