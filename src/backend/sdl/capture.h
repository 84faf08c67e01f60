#pragma once
// Drawing the display tree into a picture in memory, and writing pictures as PNG files.
#include "backend/sdl/tree_renderer.h"

#include <SDL.h>

#include <string>

namespace sdlb {

// Draws the tree into a w x h texture of `renderer` and reads it back; nullptr on failure (logged).
// The renderer's current target is left as it was.
SDL_Surface* renderToSurface(SDL_Renderer* renderer, TreeRenderer& tree, const plat::Group& stage, int w, int h);

// Writes the surface as PNG through a temporary file beside `file`, renamed over it when complete.
bool writePng(SDL_Surface* picture, const std::string& file);

}  // namespace sdlb
