#include "render/loop/video_start.h"

#include "platform/core/log.h"

#include <SDL.h>
#include <SDL_image.h>

namespace render {

bool startVideo(const std::string& who) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers arrive as fingers only
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // A tap that gives the window the focus still counts: the X11 backend otherwise drops a click
  // it handles within 10 ms of the focus, which is every click made while the book starts.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");  // keys while the book's canvas has the focus
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    plat::log(who + ": SDL does not start: " + SDL_GetError());
    return false;
  }
  // The renderer draws in 2D and never tests depth or stencil. Windows made without those buffers
  // cost less memory, and a software driver copies opaque pictures into them by its fast path:
  // 2.6 times faster with one llvmpipe thread.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  return true;
}

}  // namespace render
