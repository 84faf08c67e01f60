#pragma once
// Area-filtered downscaling of RGBA pictures (each target pixel averages the source pixels it
// covers, weighted by alpha so transparent pixels do not darken the edges).
#include <SDL.h>

namespace sdlb {

// A new RGBA32 surface of w x h; a copy converted to RGBA32 when the size is the source's.
// nullptr when the source cannot be converted. Never enlarges: w, h are capped at the source's.
SDL_Surface* areaScale(SDL_Surface* src, int w, int h);

}  // namespace sdlb
