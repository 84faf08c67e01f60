#include "render/capture/screenshot.h"

#include "render/capture/capture.h"
#include "render/capture/resident_modules.h"
#include "platform/core/log.h"

#include <SDL_image.h>

namespace render {

Screenshotter::Screenshotter(const plat::Assets& assets, TtfFont& font, int w, int h)
    : assets_(assets), font_(font), w_(w), h_(h) {}

Screenshotter::~Screenshotter() {
  tree_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string Screenshotter::rendererName() const {
  SDL_RendererInfo info;
  if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return "";
  return info.name;
}

bool Screenshotter::setUp() {
  tried_ = true;
  const ResidentModules driver;
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    // No display is needed: the offscreen driver gives OpenGL through EGL. In a browser the
    // page's canvas gives WebGL, which the automation mode leaves otherwise unused.
#if defined(__EMSCRIPTEN__)
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "emscripten", SDL_HINT_OVERRIDE);
#else
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
#endif
    videoStarted_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!videoStarted_) plat::log(std::string("screenshot: no offscreen video: ") + SDL_GetError());
  }
  IMG_Init(IMG_INIT_PNG);
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    window_ = SDL_CreateWindow("Farm Chorus", 0, 0, w_, h_, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (!window_) window_ = SDL_CreateWindow("Farm Chorus", 0, 0, w_, h_, SDL_WINDOW_HIDDEN);
    if (window_) {
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
      if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
  }
  if (!renderer_) {
    plat::log("screenshot: no window renderer; drawing with SDL's software renderer into memory");
    if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_ARGB8888)) {
      renderer_ = SDL_CreateSoftwareRenderer(s);  // the surface lives as long as the process
    }
  }
  if (!renderer_) {
    plat::log(std::string("screenshot: no renderer at all: ") + SDL_GetError());
    return false;
  }
  driver.keepNewOnes();
  tree_ = std::make_unique<TreeRenderer>(renderer_, assets_, font_);
  tree_->setKeepFrames(1);  // between captures only what the last one drew
  return true;
}

SDL_Surface* Screenshotter::render(const plat::Group& stage) {
  if (!tree_ && (tried_ || !setUp())) return nullptr;
  SDL_Surface* s = renderToSurface(renderer_, *tree_, stage, w_, h_);
  // Layer pictures pay only over many frames; between captures they would only hold memory.
  tree_->releaseLayers();
  return s;
}

plat::MemoryUse Screenshotter::memory() {
  if (!tree_) return {};
  tree_->release();
  return tree_->memory();
}

bool Screenshotter::capture(const plat::Group& stage, const std::string& pngFile) {
  return writePicture(render(stage), pngFile);
}

}  // namespace render
