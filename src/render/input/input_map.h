#pragma once
// Desktop input in the engine's terms: window points to canvas units, keys to hardware keys.
#include "platform/input/keys.h"

#include <SDL.h>

#include <optional>
#include <string>

namespace render {

struct CanvasPoint {
  double x = 0, y = 0;
};

// A point of a window of winW x winH points, whose drawing has outW x outH pixels (more on a dense
// screen; by default as many), in canvas units, as the canvas is fitted to those pixels: points
// beside the canvas fall outside 0..2048 x 0..1536.
CanvasPoint windowToCanvas(double wx, double wy, int winW, int winH, int outW = 0, int outH = 0);
// A touch position normalised to 0..1 over a window whose drawing has outW x outH pixels.
CanvasPoint normalisedToCanvas(double nx, double ny, int outW, int outH);

// Back (Escape, Android's AC_BACK), volume up and down, menu; nothing for other keys.
std::optional<plat::Key> hardwareKey(SDL_Keycode key);

// "WxH" (e.g. "1024x768") -> width and height; nothing when malformed or out of range.
std::optional<std::pair<int, int>> parseWindowSize(const std::string& text);

}  // namespace render
