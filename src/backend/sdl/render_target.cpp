#include "backend/sdl/render_target.h"

#include <string>

namespace sdlb {
namespace {

using FramebufferTexture = void(SDLCALL*)(unsigned target, unsigned attachment, unsigned textarget, unsigned texture,
                                          int level);
constexpr unsigned kFramebuffer = 0x8D40, kColorAttachment0 = 0x8CE0, kTexture2D = 0x0DE1;

// glFramebufferTexture2D for a renderer on OpenGL, else null.
FramebufferTexture framebufferTexture(SDL_Renderer* renderer) {
  static SDL_Renderer* known = nullptr;
  static FramebufferTexture fn = nullptr;
  if (renderer != known) {
    known = renderer;
    fn = nullptr;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0 && std::string(info.name).rfind("opengl", 0) == 0) {
      fn = reinterpret_cast<FramebufferTexture>(SDL_GL_GetProcAddress("glFramebufferTexture2D"));
      if (!fn) fn = reinterpret_cast<FramebufferTexture>(SDL_GL_GetProcAddress("glFramebufferTexture2DEXT"));
    }
  }
  return fn;
}

}  // namespace

void destroyRenderTarget(SDL_Renderer* renderer, SDL_Texture* target) {
  if (!target) return;
  if (const FramebufferTexture attach = framebufferTexture(renderer)) {
    // With the target current its framebuffer is bound, and the texture is taken off it. Switching
    // targets drops the clip rectangle, so it is set again after.
    SDL_Texture* prev = SDL_GetRenderTarget(renderer);
    SDL_Rect clip{};
    const bool clipped = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
    if (clipped) SDL_RenderGetClipRect(renderer, &clip);
    if (SDL_SetRenderTarget(renderer, target) == 0) attach(kFramebuffer, kColorAttachment0, kTexture2D, 0, 0);
    SDL_SetRenderTarget(renderer, prev == target ? nullptr : prev);
    if (clipped && prev != target) SDL_RenderSetClipRect(renderer, &clip);
  }
  SDL_DestroyTexture(target);
}

}  // namespace sdlb
