/*
 * Decides for each frame whether to redraw everything, only the changed areas, or nothing. compose
 * collects the damage in areas_, draws into the kept texture and returns whether there is
 * something to present; show then copies that texture to the window. In direct mode compose has
 * already drawn to the current target, so show does nothing.
 */
#include "backend/sdl/frame_composer.h"

#include "platform/core/log.h"

#include <algorithm>
#include <string>

namespace sdlb {
namespace {

// Beyond this share of the output, one full redraw costs less than walking the tree per area.
constexpr double kFullShare = 0.9;

}  // namespace

FrameComposer::FrameComposer(SDL_Renderer* renderer, TreeRenderer& tree) : r_(renderer), tree_(tree) {
  direct_ = SDL_RenderTargetSupported(r_) != SDL_TRUE;
}

FrameComposer::~FrameComposer() {
  if (frame_) SDL_DestroyTexture(frame_);
}

bool FrameComposer::keepFrame(int w, int h) {
  // False means the texture still holds the last frame; true makes compose redraw it all, because
  // a new texture has no usable contents.
  if (frame_ && w == w_ && h == h_ && !lost_) return false;
  if (frame_) SDL_DestroyTexture(frame_);
  frame_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!frame_) {
    plat::log(std::string("renderer: no texture for the composed frame; drawing every frame in full: ") +
              SDL_GetError());
    // Nothing clears direct_ again, so one failed creation ends partial redraws for this object.
    direct_ = true;
    return true;
  }
  SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(frame_, SDL_ScaleModeNearest);
  w_ = w;
  h_ = h;
  lost_ = false;
  return true;
}

bool FrameComposer::compose(const plat::Group& stage, int outW, int outH, bool full) {
  outW = std::max(1, outW);
  outH = std::max(1, outH);
  if (!direct_ && keepFrame(outW, outH)) full = true;
  areas_.reset(outW, outH);
  damage_.update(stage, outW, outH, areas_, [this](const plat::DisplayObject& o) { return tree_.boundTexture(o); });  // also when drawing in full: the next frame compares with this one
  if (direct_) {
    tree_.draw(stage, outW, outH);
    areas_.reset(outW, outH);
    areas_.addAll();
    ++stats_.full;
    return true;
  }
  // While the tree is settling, drawing goes on even without damage, and drawAreas reports whether
  // anything changed.
  if (!full && areas_.empty() && !tree_.settling()) {
    tree_.skipFrame();
    ++stats_.skipped;
    return false;
  }
  // For a 1000 x 500 output the limit is 450000 pixels: damage of 460000 redraws in full, 400000
  // by areas.
  full = full || static_cast<double>(areas_.area()) > kFullShare * outW * outH;
  bool changed = true;
  SDL_SetRenderTarget(r_, frame_);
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
  if (direct_ || !frame_) return;
  SDL_SetRenderTarget(r_, nullptr);
  SDL_RenderSetClipRect(r_, nullptr);
  SDL_RenderCopy(r_, frame_, nullptr, nullptr);
}

}  // namespace sdlb
