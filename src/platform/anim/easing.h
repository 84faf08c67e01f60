#pragma once
// Easing curves: map progress 0..1 to eased progress (0 at the start, 1 at the end).
namespace plat {

using Easing = double (*)(double);

namespace easing {
double linear(double t);
double inQuad(double t);
double outQuad(double t);
double inOutQuad(double t);
double outCubic(double t);
double inOutSine(double t);
double outBack(double t);
}  // namespace easing

}  // namespace plat
