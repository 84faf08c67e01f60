#pragma once
// The stage drawn at canvas size for a photo (photoCapture's DrawStage), on the window's renderer
// with a TreeRenderer of its own: its textures are made at canvas size, not the screen's, and go
// once the photo is drawn. Made before the engine, whose photo library takes it; it draws once the
// frame loop has bound the renderer and the engine's pictures.
#include "render/capture/photo_capture.h"
#include "render/text/ttf_font.h"
#include "platform/system/assets.h"

#include <SDL.h>

namespace render {

class CanvasPhotos {
 public:
  explicit CanvasPhotos(TtfFont& font) : font_(font) {}
  // nullptr: unbound, and a photo then fails.
  void bind(SDL_Renderer* renderer, const plat::Assets* assets) {
    renderer_ = renderer;
    assets_ = assets;
  }
  DrawStage drawer() {
    return [this](const plat::Group& stage) { return draw(stage); };
  }

 private:
  SDL_Surface* draw(const plat::Group& stage);

  TtfFont& font_;
  SDL_Renderer* renderer_ = nullptr;
  const plat::Assets* assets_ = nullptr;
};

}  // namespace render
