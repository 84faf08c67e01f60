/*
 * Checks, through raw OpenGL queries, what destroying a render target leaves behind in an SDL
 * renderer. The test draws into one texture, notes its framebuffer, makes another texture current
 * with a clip, and destroys the first. It then expects target and clip unchanged and the noted
 * framebuffer without a colour attachment.
 */
#include "render/tree/render_target.h"

#include <gtest/gtest.h>

#include <string>

#include "support/driver_leaks.h"

namespace {

using GetIntegerv = void(SDLCALL*)(unsigned, int*);
using BindFramebuffer = void(SDLCALL*)(unsigned, unsigned);
using GetAttachment = void(SDLCALL*)(unsigned, unsigned, unsigned, int*);
constexpr unsigned kFramebuffer = 0x8D40, kFramebufferBinding = 0x8CA6, kColorAttachment0 = 0x8CE0,
                   kAttachmentObjectType = 0x8CD0;

// SDL draws into a target through a framebuffer object per texture size: once the target is
// destroyed, that framebuffer must hold no texture, or the GL keeps the texture's pixels alive.
TEST(RenderTarget, ADestroyedTargetIsOffItsFramebufferAndTheCurrentTargetKeepsItsClip) {
  [[maybe_unused]] IgnoreDriverLeaks ignore;
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    // The hint only counts before the video subsystem starts; one already running keeps its
    // driver.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
  }
  SDL_Window* win = SDL_CreateWindow("t", 0, 0, 64, 48, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
  SDL_Renderer* r = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE) : nullptr;
  SDL_RendererInfo info{};
  // A failed window or renderer leaves r null, which ends the condition before info.name, still
  // null, could reach std::string.
  if (!r || SDL_GetRendererInfo(r, &info) != 0 || std::string(info.name) != "opengl") GTEST_SKIP() << "no OpenGL renderer";
  const auto getIntegerv = reinterpret_cast<GetIntegerv>(SDL_GL_GetProcAddress("glGetIntegerv"));
  const auto bind = reinterpret_cast<BindFramebuffer>(SDL_GL_GetProcAddress("glBindFramebuffer"));
  const auto attachment =
      reinterpret_cast<GetAttachment>(SDL_GL_GetProcAddress("glGetFramebufferAttachmentParameteriv"));
  ASSERT_TRUE(getIntegerv && bind && attachment);

  // The sizes differ so that the two targets get separate framebuffers: drawing into kept cannot
  // displace layer's attachment.
  SDL_Texture* kept = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 32, 16);
  SDL_Texture* layer = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 20, 10);
  ASSERT_TRUE(kept && layer);
  SDL_SetRenderTarget(r, layer);
  SDL_RenderClear(r);
  int framebuffer = 0;
  getIntegerv(kFramebufferBinding, &framebuffer);
  ASSERT_NE(framebuffer, 0);
  SDL_SetRenderTarget(r, kept);
  // Set after the switch to kept, since SDL resets the clip when a texture becomes the target.
  const SDL_Rect clip{1, 2, 3, 4};
  SDL_RenderSetClipRect(r, &clip);

  render::destroyRenderTarget(r, layer);

  EXPECT_EQ(SDL_GetRenderTarget(r), kept);
  SDL_Rect now{};
  SDL_RenderGetClipRect(r, &now);
  EXPECT_TRUE(SDL_RenderIsClipEnabled(r));
  EXPECT_TRUE(now.x == 1 && now.y == 2 && now.w == 3 && now.h == 4);
  // Starting at -1, type fails the check below if the query writes nothing; 0 is GL_NONE.
  int bound = 0, type = -1;
  getIntegerv(kFramebufferBinding, &bound);
  bind(kFramebuffer, static_cast<unsigned>(framebuffer));
  attachment(kFramebuffer, kColorAttachment0, kAttachmentObjectType, &type);
  // Puts back the binding SDL left, which it assumes still holds.
  bind(kFramebuffer, static_cast<unsigned>(bound));
  EXPECT_EQ(type, 0) << "the destroyed texture still hangs on its framebuffer";

  SDL_DestroyTexture(kept);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(win);
}

}  // namespace
