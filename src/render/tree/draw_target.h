#pragma once
// What the renderer draws onto now: the output (the current render target), or a picture of the
// renderer's own (a layer, a cached group) while one is drawn; the area being drawn there, whose
// misses are skipped; and how pictures are copied onto it. Also what the renderer can do: draw
// into textures, clip copies without moving their samples, blend premultiplied colour.
#include "platform/display/object.h"
#include "render/pictures/ink_map.h"
#include "render/tree/canvas_fit.h"
#include "render/tree/sdl_values.h"

#include <SDL.h>

#include <functional>

namespace render {

class DrawTarget {
 public:
  explicit DrawTarget(SDL_Renderer* renderer);

  SDL_Renderer* renderer() const { return r_; }
  bool drawsIntoTextures() const { return targets_; }      // render-to-texture (layers, cached groups)
  bool exactClip() const { return exactClip_; }            // clipped copies sample as unclipped ones do (OpenGL)
  bool premultipliedBlend() const { return premultipliedOk_; }  // the renderer has it (OpenGL yes, software no)

  // Starts a walk drawing onto an output of outW x outH pixels, all of it.
  void begin(int outW, int outH);
  // Where the canvas lies on the output, and its scale there.
  const CanvasFit& fit() const { return fit_; }
  double rootSx() const { return fit_.scale; }
  double rootSy() const { return fit_.scale; }
  // The part of the output that shows the tree: the canvas, or the art area the walk draws for
  // (art_area.h); the frame covers the rest.
  const SDL_Rect& shown() const { return shown_; }
  void setShown(const SDL_Rect& r) { shown_ = r; }
  double shownPixels() const { return static_cast<double>(shown_.w) * shown_.h; }
  // The pixels of what is drawn onto now.
  int w() const { return w_; }
  int h() const { return h_; }
  bool onOutput() const { return depth_ == 0; }

  // The area being drawn: what misses it is skipped.
  const SDL_FRect& area() const { return area_; }
  void setArea(const SDL_FRect& a) { area_ = a; }
  void setNoArea() { area_ = {-1e9f, -1e9f, 0, 0}; }
  bool meetsArea(const SDL_FRect& box) const { return meets(box, area_); }
  // The area is drawn on a scratch target, to be copied to the output (see AreaRedraw); nullptr: none.
  void setBeside(const SDL_Rect* area) { beside_ = area; }

  // Draws `draw` into a w x h picture of the renderer's own, then goes back to what was drawn.
  void drawInto(SDL_Texture* picture, int w, int h, const std::function<void()>& draw);
  // Clears what is drawn onto to transparent black.
  void clearTransparent();
  // Has a picture of premultiplied colour drawn so, where the renderer can.
  void blendPremultiplied(SDL_Texture* picture) const;

  // Copies a picture (or its `src` region) to `dst`; at its own size, onto whole pixels unfiltered,
  // without blending where it is `opaque` (a rectangle of its pixels), and only where `ink` has
  // any.
  void copy(SDL_Texture* tex, const SDL_Rect* src, SDL_FRect dst, SDL_RendererFlip flip,
            const SDL_Rect* opaque = nullptr, const InkMap* ink = nullptr);
  // Copies a picture of premultiplied colour (or its `src` region) onto the parent-local box.
  void copyPremultiplied(SDL_Texture* tex, const plat::Bounds& localBox, const plat::Transform& t,
                         const SDL_Rect* src = nullptr, const SDL_Rect* opaque = nullptr);

 private:
  SDL_Renderer* r_;
  bool targets_ = false;
  bool exactClip_ = false;
  SDL_BlendMode premultiplied_;
  bool premultipliedOk_ = false;
  CanvasFit fit_;
  SDL_Rect shown_{};
  int w_ = 0, h_ = 0;
  SDL_FRect area_{};
  int depth_ = 0;  // pictures of the renderer's own drawn into, one inside another
  const SDL_Rect* beside_ = nullptr;
};

}  // namespace render
