#pragma once
// The display tree's values as SDL's renderer takes them.
#include "platform/display/color.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace render {

// A colour channel or alpha of 0..1 as a byte.
inline Uint8 byte(double v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }
inline SDL_Color sdlColor(const plat::Color& c, double a) { return {byte(c.r), byte(c.g), byte(c.b), byte(a)}; }
inline SDL_RendererFlip flips(bool h, bool v) {
  return static_cast<SDL_RendererFlip>((h ? SDL_FLIP_HORIZONTAL : 0) | (v ? SDL_FLIP_VERTICAL : 0));
}
// Whether a box meets an area.
inline bool meets(const SDL_FRect& d, const SDL_FRect& area) {
  return d.x < area.x + area.w && d.y < area.y + area.h && d.x + d.w > area.x && d.y + d.h > area.y && d.w > 0 &&
         d.h > 0;
}
inline SDL_FRect floatRect(const SDL_Rect& r) {
  return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h)};
}
inline std::size_t textureBytes(int w, int h) { return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4; }

}  // namespace render
