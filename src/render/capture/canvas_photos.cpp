/*
 * Draws each photo with a TreeRenderer that lives only for that call, and returns a null surface
 * until both the renderer and the assets are bound.
 */
#include "render/capture/canvas_photos.h"

#include "render/capture/capture.h"
#include "platform/display/canvas.h"
#include "render/tree/tree_renderer.h"
#include "platform/core/log.h"

namespace render {

SDL_Surface* CanvasPhotos::draw(const plat::Group& stage) {
  if (!renderer_ || !assets_) {
    plat::log("photo: no renderer to draw it");
    return nullptr;
  }
  TreeRenderer tree(renderer_, *assets_, font_);
  return renderToSurface(renderer_, tree, stage, static_cast<int>(plat::kCanvasWidth), static_cast<int>(plat::kCanvasHeight));
}

}  // namespace render
