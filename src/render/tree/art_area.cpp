/*
 * Picks the rectangle of output pixels that shows the tree and fills the border around it with the
 * frame colour. artArea starts from the canvas's pixels and trades them for a larger rectangle
 * only when one opaque picture covers that whole canvas. paintOutside cuts the border into strips
 * along the edges of the rectangle it is given.
 */
#include "render/tree/art_area.h"

#include "render/tree/tree_geometry.h"

#include <algorithm>
#include <cmath>

namespace render {

SDL_Rect artArea(const plat::Group& stage, const CanvasFit& fit, const OpaqueCover& cover,
                 const plat::Group* comingIn) {
  SDL_Rect art = fit.canvasPixels();
  if (fit.fills() || !stage.visible) return art;
  const int cx0 = art.x, cy0 = art.y, cx1 = art.x + art.w, cy1 = art.y + art.h;
  const plat::Transform root = rootTransform(stage, fit.w, fit.h);
  double best = 0;
  for (const auto& c : stage.children()) {
    plat::Bounds b;
    if (!cover.opaqueBox(*c, root, 2, fit.w, fit.h, comingIn, b)) continue;
    if (b.left > cx0 || b.top > cy0 || b.right < cx1 || b.bottom < cy1) continue;  // leaves some canvas bare
    const double x0 = std::max(b.left, 0.0), y0 = std::max(b.top, 0.0);
    const double x1 = std::min(b.right, static_cast<double>(fit.w)), y1 = std::min(b.bottom, static_cast<double>(fit.h));
    if ((x1 - x0) * (y1 - y0) <= best) continue;
    best = (x1 - x0) * (y1 - y0);
    // Inwards to whole pixels: the picture fills every pixel of it.
    const int ax0 = static_cast<int>(std::ceil(x0)), ay0 = static_cast<int>(std::ceil(y0));
    // Rounding inwards cannot cut into the canvas, because the box already reaches the canvas's
    // whole-pixel edges: a left edge of 12.3 becomes 13, and a right edge of 1900.7 becomes 1900.
    art = {ax0, ay0, static_cast<int>(std::floor(x1)) - ax0, static_cast<int>(std::floor(y1)) - ay0};
  }
  return art;
}

void paintOutside(SDL_Renderer* renderer, const CanvasFit& fit, const SDL_Rect& art) {
  const int x1 = art.x + art.w, y1 = art.y + art.h;
  const SDL_Rect pieces[] = {{0, 0, fit.w, art.y},                 // above
                             {0, y1, fit.w, fit.h - y1},           // below
                             {0, art.y, art.x, art.h},             // left
                             {x1, art.y, fit.w - x1, art.h}};      // right
  bool any = false;
  for (const SDL_Rect& p : pieces) {
    if (p.w <= 0 || p.h <= 0) continue;
    // The draw state is set at the first strip that has pixels, so an art area filling the output
    // leaves the renderer's state as it was.
    if (!any) {
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer, kFrameColour.r, kFrameColour.g, kFrameColour.b, kFrameColour.a);
      any = true;
    }
    SDL_RenderFillRect(renderer, &p);
  }
}

}  // namespace render
