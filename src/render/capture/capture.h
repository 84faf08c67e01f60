#pragma once
// Drawing the display tree into a picture in memory, and writing pictures as PNG files.
#include "render/tree/tree_renderer.h"

#include <SDL.h>

#include <optional>
#include <string>

namespace render {

// Draws the tree into a w x h texture of `renderer` and reads it back; nullptr on failure (logged).
// The renderer's current target is left as it was.
SDL_Surface* renderToSurface(SDL_Renderer* renderer, TreeRenderer& tree, const plat::Group& stage, int w, int h);

// The surface encoded as PNG, or nothing (logged).
std::optional<std::string> encodePng(SDL_Surface* picture);
// Writes the surface as PNG through a temporary file beside `file`, renamed over it only once the
// whole file is written and flushed. Only a regular file (or none) at `file` is replaced. False
// (logged) on any failure, with `file` as it was.
bool writePng(SDL_Surface* picture, const std::string& file);
// writePng for a picture the caller hands over (freed here); a missing picture is a failure.
bool writePicture(SDL_Surface* picture, const std::string& file);

}  // namespace render
