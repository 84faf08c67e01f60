/*
 * Computes the easing curves as plain functions of progress, without state.
 */
#include "platform/anim/easing.h"

#include <cmath>
#include <numbers>

namespace plat::easing {

double linear(double t) { return t; }
double inQuad(double t) { return t * t; }
double outQuad(double t) { return t * (2 - t); }
// The halves meet at 0.5, where both formulas give 0.5.
double inOutQuad(double t) { return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t; }
double outCubic(double t) {
  const double u = t - 1;
  return u * u * u + 1;
}
double inOutSine(double t) { return -(std::cos(std::numbers::pi * t) - 1) / 2; }
// Overshoots before settling: t = 0.5 gives about 1.088.
double outBack(double t) {
  constexpr double c1 = 1.70158, c3 = c1 + 1;
  const double u = t - 1;
  return 1 + c3 * u * u * u + c1 * u * u;
}

}  // namespace plat::easing
