#pragma once
// Area-filtered downscaling of RGBA pictures (each target pixel averages the source pixels it
// covers, weighted by alpha so transparent pixels do not darken the edges).
#include <SDL.h>

namespace render {

// A new surface of w x h in `format` (32 bits a pixel, 8 a channel: RGBA32, ARGB8888 and the
// like); a copy converted to it when the size is the source's. nullptr when the source cannot be
// converted. Never enlarges: w, h are capped at the source's.
SDL_Surface* areaScale(SDL_Surface* src, int w, int h, Uint32 format = SDL_PIXELFORMAT_RGBA32);

// The same, and frees `src`. At its own size a picture already in `format` is returned as it is,
// and an RGBA32 one has its pixels reordered where they are and moved to the result, so that a
// large picture is never held twice while it is read.
SDL_Surface* areaScaleAndFree(SDL_Surface* src, int w, int h, Uint32 format);

}  // namespace render
