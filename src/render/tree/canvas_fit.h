#pragma once
// Where the 2048 x 1536 canvas lands on an output of any shape: one uniform scale that fits it
// whole, centred on whole pixels (so that pictures drawn at their own size stay on whole pixels).
// What the canvas leaves of the output is its frame (art_area.h). Drawing, damage and input all
// place the canvas through this.
#include "platform/display/object.h"

#include <SDL.h>

namespace render {

// The frame's colour where no art reaches: a soft meadow green, darker than the book's grass.
inline constexpr SDL_Color kFrameColour{62, 92, 58, 255};

struct CanvasFit {
  double scale = 1;
  int x = 0, y = 0;  // the canvas's top left pixel
  int w = 1, h = 1;  // the output's pixels

  // Canvas units to the output's pixels.
  plat::Transform transform() const { return {scale, scale, static_cast<double>(x), static_cast<double>(y), 1}; }
  // An output pixel position in canvas units.
  double canvasX(double px) const { return (px - x) / scale; }
  double canvasY(double py) const { return (py - y) / scale; }
  // The canvas's pixels, rounded outwards: a pixel it covers in part is the page's.
  SDL_Rect canvasPixels() const;
  bool fills() const;  // the canvas covers the whole output (a 4:3 one)
};

CanvasFit fitCanvas(int outW, int outH);

}  // namespace render
