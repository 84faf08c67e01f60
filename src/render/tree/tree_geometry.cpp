/*
 * Turns positions in the display tree into target pixels: transforms are composed from the stage
 * down through groups, then map boxes, trimmed frames and lines. Mirroring is reported as flags
 * beside a box of positive size.
 */
#include "render/tree/tree_geometry.h"

#include "render/tree/canvas_fit.h"

#include <algorithm>
#include <cmath>

namespace render {

plat::Transform rootTransform(const plat::Group& stage, int outW, int outH) {
  plat::Transform root = fitCanvas(outW, outH).transform().then(stage.x, stage.y, stage.xScale, stage.yScale);
  root.alpha = stage.alpha;
  return root;
}

plat::Transform childTransform(const plat::Group& g, const plat::Transform& t) {
  double dx = 0, dy = 0;
  g.childOffset(dx, dy);
  plat::Transform ct = t.then(g.x, g.y, g.xScale, g.yScale).then(dx, dy, 1, 1);
  // Alpha multiplies down the tree: a group at 0.5 inside another at 0.5 draws its children at
  // 0.25.
  ct.alpha = t.alpha * g.alpha;
  return ct;
}

SDL_FRect mapBox(const plat::Bounds& b, const plat::Transform& t, bool& flipX, bool& flipY) {
  const double x1 = t.mapX(b.left), x2 = t.mapX(b.right), y1 = t.mapY(b.top), y2 = t.mapY(b.bottom);
  flipX = x2 < x1;
  flipY = y2 < y1;
  return {static_cast<float>(std::min(x1, x2)), static_cast<float>(std::min(y1, y2)),
          static_cast<float>(std::abs(x2 - x1)), static_cast<float>(std::abs(y2 - y1))};
}

SDL_FRect frameRegion(const plat::Frame& f, const SDL_FRect& box, bool flipX, bool flipY) {
  const double fw = f.fullWidth(), fh = f.fullHeight();
  const double ox = f.trimmed ? f.sourceX : 0, oy = f.trimmed ? f.sourceY : 0;
  const double ux = box.w / fw, uy = box.h / fh;
  SDL_FRect d;
  d.w = static_cast<float>(f.width * ux);
  d.h = static_cast<float>(f.height * uy);
  // A frame 100 wide, trimmed to 60 from 10, in a box 200 wide at 0 lands at 20, 120 wide;
  // flipped, it starts at 200 - 70 * 2 = 60.
  d.x = static_cast<float>(flipX ? box.x + box.w - (ox + f.width) * ux : box.x + ox * ux);
  d.y = static_cast<float>(flipY ? box.y + box.h - (oy + f.height) * uy : box.y + oy * uy);
  return d;
}

Stroke strokeOf(const plat::Line& ln, const plat::Transform& t) {
  // At least a pixel wide, so that a hairline still shows.
  const double scale = (std::abs(t.sx) + std::abs(t.sy)) / 2;
  // The last value is half the width, hence the floor of 0.5. The line's own scale stretches its
  // ends but not its thickness.
  return {t.mapX(ln.x), t.mapY(ln.y), t.mapX(ln.x + ln.dx * ln.xScale), t.mapY(ln.y + ln.dy * ln.yScale),
          std::max(0.5, ln.strokeWidth * scale / 2)};
}

}  // namespace render
