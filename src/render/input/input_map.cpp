/*
 * Turns pointer positions into canvas units and SDL key codes into engine keys, and parses a
 * window size. Both pointer routes meet in normalisedToCanvas: a window point is divided by the
 * window's size, scaled to output pixels and put through the canvas fit.
 */
#include "render/input/input_map.h"

#include "render/tree/canvas_fit.h"

#include <charconv>

namespace render {

CanvasPoint windowToCanvas(double wx, double wy, int winW, int winH, int outW, int outH) {
  if (winW <= 0 || winH <= 0) return {};
  // If either output dimension is missing, the window's size replaces both, as one pixel per
  // point.
  if (outW <= 0 || outH <= 0) {
    outW = winW;
    outH = winH;
  }
  return normalisedToCanvas(wx / winW, wy / winH, outW, outH);
}

CanvasPoint normalisedToCanvas(double nx, double ny, int outW, int outH) {
  // Through the output's pixels, where the renderer placed the canvas.
  const CanvasFit fit = fitCanvas(outW, outH);
  return {fit.canvasX(nx * fit.w), fit.canvasY(ny * fit.h)};
}

std::optional<plat::Key> hardwareKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return plat::Key::Back;
    case SDLK_VOLUMEUP: return plat::Key::VolumeUp;
    case SDLK_VOLUMEDOWN: return plat::Key::VolumeDown;
    case SDLK_MENU:
    case SDLK_APPLICATION: return plat::Key::Menu;
    default: return std::nullopt;
  }
}

std::optional<std::pair<int, int>> parseWindowSize(const std::string& text) {
  const auto x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  int w = 0, h = 0;
  const char* b = text.data();
  auto r1 = std::from_chars(b, b + x, w);
  auto r2 = std::from_chars(b + x + 1, b + text.size(), h);
  // Each number must fill its side of the first x: "800x600x2" fails because the second parse
  // stops at the next x.
  if (r1.ec != std::errc() || r1.ptr != b + x || r2.ec != std::errc() || r2.ptr != b + text.size()) return std::nullopt;
  if (w < 64 || h < 64 || w > 16384 || h > 16384) return std::nullopt;
  return std::make_pair(w, h);
}

}  // namespace render
