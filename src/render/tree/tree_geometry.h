#pragma once
// Where the display tree lands on the output: the 2048 x 1536 canvas fitted to outW x outH pixels
// (canvas_fit.h). Shared by the renderer and the damage tracker, so both agree on every object's box.
#include "platform/display/object.h"
#include "platform/display/canvas.h"
#include "platform/display/shapes.h"
#include "platform/display/sprite_sheet.h"

#include <SDL.h>

namespace render {

// The largest side of a group's own picture; larger groups are drawn child by child.
constexpr int kMaxCacheSide = 4096;

// The stage's children's transform on an output of outW x outH pixels.
plat::Transform rootTransform(const plat::Group& stage, int outW, int outH);
// The transform of a group's children, given the group's parent transform `t`.
plat::Transform childTransform(const plat::Group& g, const plat::Transform& t);
// A box of the parent's coordinates in pixels, and whether it comes out mirrored.
SDL_FRect mapBox(const plat::Bounds& b, const plat::Transform& t, bool& flipX, bool& flipY);
// Where a sprite frame's pixels land when its untrimmed frame fills `box`: a trimmed frame's
// region sits at its offset in the untrimmed one (mirrored with the sprite).
SDL_FRect frameRegion(const plat::Frame& f, const SDL_FRect& box, bool flipX, bool flipY);

// A line as drawn: a quad `half` a stroke wide on each side of its end points, in pixels.
struct Stroke {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double half = 0;
  bool operator==(const Stroke&) const = default;
};
Stroke strokeOf(const plat::Line& ln, const plat::Transform& t);

}  // namespace render
