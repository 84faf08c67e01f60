/*
 * Fits the canvas into an output at one scale, and gives the whole pixels it then touches.
 */
#include "render/tree/canvas_fit.h"

#include "platform/display/canvas.h"

#include <algorithm>
#include <cmath>

namespace render {

CanvasFit fitCanvas(int outW, int outH) {
  CanvasFit f;
  f.w = std::max(1, outW);
  f.h = std::max(1, outH);
  // The tighter side decides: a 1920 x 1080 output gives min(0.9375, 0.703125), so the canvas is
  // 1440 pixels wide and starts at x = 240.
  f.scale = std::min(f.w / plat::kCanvasWidth, f.h / plat::kCanvasHeight);
  f.x = static_cast<int>(std::floor((f.w - plat::kCanvasWidth * f.scale) / 2));
  f.y = static_cast<int>(std::floor((f.h - plat::kCanvasHeight * f.scale) / 2));
  return f;
}

SDL_Rect CanvasFit::canvasPixels() const {
  const int x1 = std::min(w, static_cast<int>(std::ceil(x + plat::kCanvasWidth * scale)));
  const int y1 = std::min(h, static_cast<int>(std::ceil(y + plat::kCanvasHeight * scale)));
  return {x, y, x1 - x, y1 - y};
}

bool CanvasFit::fills() const {
  const SDL_Rect c = canvasPixels();
  return c.x == 0 && c.y == 0 && c.w == w && c.h == h;
}

}  // namespace render
