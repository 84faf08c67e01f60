/*
 * Draws the display tree off screen into a surface and saves surfaces as PNG files. The two
 * functions share no state: the caller carries the surface between them and frees it, since
 * writePng does not.
 */
#include "backend/sdl/capture.h"

#include "platform/core/log.h"

#include <SDL_image.h>

#include <cstdio>

namespace sdlb {

SDL_Surface* renderToSurface(SDL_Renderer* renderer, TreeRenderer& tree, const plat::Group& stage, int w, int h) {
  SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!target) {
    plat::log(std::string("capture: no render target: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Texture* prev = SDL_GetRenderTarget(renderer);
  SDL_SetRenderTarget(renderer, target);
  tree.draw(stage, w, h);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  // Reading back works on the current render target, so it must come before the previous target is
  // restored.
  if (out && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels, out->pitch) != 0) {
    plat::log(std::string("capture: cannot read the picture back: ") + SDL_GetError());
    SDL_FreeSurface(out);
    out = nullptr;
  }
  SDL_SetRenderTarget(renderer, prev);
  SDL_DestroyTexture(target);
  return out;
}

bool writePng(SDL_Surface* picture, const std::string& file) {
  if (!picture) return false;
  const std::string tmp = file + ".part";
  if (IMG_SavePNG(picture, tmp.c_str()) != 0) {
    plat::log("capture: cannot write " + file + ": " + IMG_GetError());
    std::remove(tmp.c_str());
    return false;
  }
  // On POSIX systems the rename replaces an existing file in one step, so a failure up to here
  // leaves the old picture whole.
  if (std::rename(tmp.c_str(), file.c_str()) != 0) {
    plat::log("capture: cannot write " + file);
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

}  // namespace sdlb
