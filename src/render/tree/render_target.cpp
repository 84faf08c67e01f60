#include "render/tree/render_target.h"

#include <string>

namespace render {
namespace {

using FramebufferTexture = void(SDLCALL*)(unsigned target, unsigned attachment, unsigned textarget, unsigned texture,
                                          int level);
using Flush = void(SDLCALL*)();
constexpr unsigned kFramebuffer = 0x8D40, kColorAttachment0 = 0x8CE0, kTexture2D = 0x0DE1;

// The GL functions used here, for a renderer on OpenGL; null for others.
struct GlCalls {
  FramebufferTexture framebufferTexture = nullptr;
  Flush flush = nullptr;
};

const GlCalls& glCalls(SDL_Renderer* renderer) {
  static SDL_Renderer* known = nullptr;
  static GlCalls calls;
  if (renderer != known) {
    known = renderer;
    calls = {};
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0 && std::string(info.name).rfind("opengl", 0) == 0) {
      calls.framebufferTexture = reinterpret_cast<FramebufferTexture>(SDL_GL_GetProcAddress("glFramebufferTexture2D"));
      if (!calls.framebufferTexture)
        calls.framebufferTexture = reinterpret_cast<FramebufferTexture>(SDL_GL_GetProcAddress("glFramebufferTexture2DEXT"));
      calls.flush = reinterpret_cast<Flush>(SDL_GL_GetProcAddress("glFlush"));
    }
  }
  return calls;
}

}  // namespace

void destroyRenderTarget(SDL_Renderer* renderer, SDL_Texture* target) {
  if (!target) return;
  if (const FramebufferTexture attach = glCalls(renderer).framebufferTexture) {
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

void flushDrawing(SDL_Renderer* renderer) {
  SDL_RenderFlush(renderer);
  if (const Flush flush = glCalls(renderer).flush) flush();
}

}  // namespace render
