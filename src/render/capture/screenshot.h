#pragma once
// Screenshots without a display: the tree drawn on SDL's "offscreen" video driver (OpenGL through
// EGL, or SDL's software renderer where that fails) and written as PNG. Nothing is set up until
// the first capture; `present` draws nothing.
#include "render/tree/tree_renderer.h"
#include "render/text/ttf_font.h"
#include "platform/system/assets.h"
#include "platform/system/devices.h"

#include <SDL.h>

#include <memory>
#include <string>

namespace render {

class Screenshotter : public plat::FrameSink {
 public:
  Screenshotter(const plat::Assets& assets, TtfFont& font, int w, int h);
  ~Screenshotter() override;
  Screenshotter(const Screenshotter&) = delete;
  Screenshotter& operator=(const Screenshotter&) = delete;

  void present(const plat::Group&) override {}
  // Draws the stage at w x h and writes it to `pngFile` (see writePng); false (logged) when it was
  // not written completely.
  bool capture(const plat::Group& stage, const std::string& pngFile) override;
  // The stage drawn at w x h into a new surface (the caller frees it); nullptr on failure. Lets a
  // photo library (PhotoFolder) capture through the same offscreen renderer.
  SDL_Surface* render(const plat::Group& stage);
  // What its renderer holds between captures for the objects still alive (pictures and words;
  // no layer pictures).
  plat::MemoryUse memory();
  // The renderer in use ("opengl", "software", ...), empty before the first capture.
  std::string rendererName() const;

 private:
  bool setUp();
  const plat::Assets& assets_;
  TtfFont& font_;
  int w_, h_;
  bool tried_ = false;
  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<TreeRenderer> tree_;
};

}  // namespace render
