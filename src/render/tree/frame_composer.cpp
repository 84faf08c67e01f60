#include "render/tree/frame_composer.h"

#include "render/tree/render_target.h"
#include "platform/core/log.h"

#include <algorithm>
#include <string>

namespace render {
namespace {

// Beyond this share of the output, one full redraw costs less than walking the tree per area.
constexpr double kFullShare = 0.9;

}  // namespace

FrameComposer::FrameComposer(SDL_Renderer* renderer, TreeRenderer& tree, Keep keep) : r_(renderer), tree_(tree) {
  damage_.setPictureReader(tree.pictureReader());
  if (SDL_RenderTargetSupported(r_) != SDL_TRUE) return;  // Nowhere: every frame in full
  where_ = keep == Keep::Probe && backBufferSurvivesPresent() ? Where::Window : Where::Texture;
  plat::log(where_ == Where::Window ? "renderer: frames are kept in the window's back buffer"
                                    : "renderer: frames are kept in a texture and copied to the window");
}

FrameComposer::~FrameComposer() {
  if (frame_) destroyRenderTarget(r_, frame_);
}

bool FrameComposer::backBufferSurvivesPresent() {
  // A back buffer that is copied out, not swapped, still holds the colour just presented; a
  // flipped one is a buffer never drawn, and a discarded one holds anything. One present only: a
  // second one would wait for the display's next refresh.
  SDL_SetRenderTarget(r_, nullptr);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r_, 3, 1, 2, 255);
  SDL_RenderClear(r_);
  SDL_RenderPresent(r_);
  Uint32 px = 0;
  const SDL_Rect one{0, 0, 1, 1};
  const bool kept = SDL_RenderReadPixels(r_, &one, SDL_PIXELFORMAT_ARGB8888, &px, 4) == 0 && px == 0xff030102u;
  SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
  return kept;
}

bool FrameComposer::keepFrame(int w, int h) {
  const bool fresh = w != w_ || h != h_ || lost_;
  w_ = w;
  h_ = h;
  lost_ = false;
  if (where_ != Where::Texture || (frame_ && !fresh)) return fresh;
  if (frame_) destroyRenderTarget(r_, frame_);
  frame_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!frame_) {
    plat::log(std::string("renderer: no texture for the composed frame; drawing every frame in full: ") +
              SDL_GetError());
    where_ = Where::Nowhere;
    return true;
  }
  SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(frame_, SDL_ScaleModeNearest);
  return true;
}

bool FrameComposer::compose(const plat::Group& stage, int outW, int outH, bool full) {
  outW = std::max(1, outW);
  outH = std::max(1, outH);
  if (keepFrame(outW, outH)) full = true;
  // The frame around the canvas is drawn by full draws only: where the art it leaves changed
  // (another page's backdrop, or none), the frame is drawn in full.
  const SDL_Rect art = tree_.artArea(stage, outW, outH);
  if (!SDL_RectEquals(&art, &art_)) full = true;
  art_ = art;
  areas_.reset(outW, outH);
  areas_.keepWithin(art);
  // Also when drawing in full: the next frame compares with this one.
  damage_.update(stage, outW, outH, areas_, [this](const plat::DisplayObject& o) { return tree_.boundTexture(o); });
  if (where_ == Where::Nowhere) {
    SDL_SetRenderTarget(r_, nullptr);
    tree_.draw(stage, outW, outH);
    areas_.reset(outW, outH);
    areas_.addAll();
    ++stats_.full;
    return true;
  }
  if (!full && areas_.empty() && !tree_.settling()) {
    tree_.skipFrame();
    ++stats_.skipped;
    return false;
  }
  full = full || static_cast<double>(areas_.area()) > kFullShare * outW * outH;
  bool changed = true;
  SDL_SetRenderTarget(r_, where_ == Where::Texture ? frame_ : nullptr);
  if (full) {
    areas_.reset(outW, outH);
    areas_.addAll();
    tree_.draw(stage, outW, outH);
    ++stats_.full;
  } else {
    changed = tree_.drawAreas(stage, outW, outH, areas_.rects());
    ++(changed ? stats_.partial : stats_.skipped);
  }
  SDL_SetRenderTarget(r_, nullptr);
  return changed;
}

void FrameComposer::show() {
  if (where_ != Where::Texture || !frame_) return;
  SDL_SetRenderTarget(r_, nullptr);
  SDL_RenderSetClipRect(r_, nullptr);
  SDL_RenderCopy(r_, frame_, nullptr, nullptr);
}

}  // namespace render
