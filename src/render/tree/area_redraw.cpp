/*
 * Repaints each area by filling it with black and walking the tree clipped to it, either straight
 * onto the current render target or on a scratch texture copied back. Boxes that layers report
 * during a walk gather in relaid_ and become the next round's areas. The walk must therefore lead
 * to calls of relaid on this same object, and begin empties the collection beforehand.
 */
#include "render/tree/area_redraw.h"

#include "render/tree/render_target.h"
#include "render/tree/sdl_values.h"
#include "render/tree/tree_geometry.h"

#include <cmath>

namespace render {

// The draw target must outlive this object, since its renderer is needed to free the scratch
// texture.
AreaRedraw::~AreaRedraw() {
  if (scratch_) destroyRenderTarget(target_.renderer(), scratch_);
}

void AreaRedraw::begin() { relaid_.reset(target_.w(), target_.h()); }

bool AreaRedraw::draw(std::vector<SDL_Rect> areas, const SDL_Rect& within, const std::function<void()>& walk) {
  const int w = target_.w(), h = target_.h();
  relaid_.keepWithin(within);
  if (areas.empty()) {
    // Nothing changed, but something settles: a walk that draws nothing lets layers form, and
    // what they then show differently is drawn below.
    target_.setNoArea();
    walk();
    areas = relaid_.rects();
  }
  // Taken before the loop, which overwrites the areas and usually leaves them empty.
  const bool drew = !areas.empty();
  // Within a frame layers change once, so the second round settles it; a third is a safeguard.
  for (int round = 0; round < 3 && !areas.empty(); ++round) {
    // Emptied before drawing, so that afterwards it holds just what this round's walks reported.
    relaid_.reset(w, h);
    relaid_.keepWithin(within);
    for (const SDL_Rect& a : areas) drawArea(a, walk);
    areas = relaid_.rects();
  }
  relaid_.reset(w, h);
  SDL_RenderSetClipRect(target_.renderer(), nullptr);
  target_.setArea({0, 0, static_cast<float>(w), static_cast<float>(h)});
  return drew;
}

void AreaRedraw::drawArea(const SDL_Rect& area, const std::function<void()>& walk) {
  SDL_Renderer* r = target_.renderer();
  SDL_Texture* dest = SDL_GetRenderTarget(r);
  const bool beside = !target_.exactClip() && keepScratch();
  if (beside) SDL_SetRenderTarget(r, scratch_);
  // Set after the target switch, because SDL's clip does not carry over from one render target to
  // another.
  SDL_RenderSetClipRect(r, &area);
  target_.setBeside(beside ? &area : nullptr);
  target_.setArea(floatRect(area));
  // Without blending, the black replaces the old pixels; translucent pictures would otherwise
  // build up over the previous frame.
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderFillRect(r, &area);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  walk();
  target_.setBeside(nullptr);
  if (beside) {
    SDL_SetRenderTarget(r, dest);
    SDL_RenderSetClipRect(r, &area);
    SDL_RenderCopy(r, scratch_, &area, &area);
  }
}

bool AreaRedraw::keepScratch() {
  const int w = target_.w(), h = target_.h();
  if (scratch_ && scratchW_ == w && scratchH_ == h) return true;
  if (scratch_) destroyRenderTarget(target_.renderer(), scratch_);
  scratch_ = SDL_CreateTexture(target_.renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  // The next call tries again, as the null texture is tested before the stored size.
  if (!scratch_) return false;
  SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_NONE);
  scratchW_ = w;
  scratchH_ = h;
  return true;
}

void AreaRedraw::relaid(const plat::Bounds& localBox, const plat::Transform& t) {
  if (!target_.onOutput()) return;  // inside a cached picture, which is redrawn as a whole
  bool fx = false, fy = false;
  const SDL_FRect d = mapBox(localBox, t, fx, fy);
  // Rounded outwards with two pixels to spare: a box from 10.4 to 15.6 gives 8 to 18.
  const int x0 = static_cast<int>(std::floor(d.x)) - 2, y0 = static_cast<int>(std::floor(d.y)) - 2;
  const int x1 = static_cast<int>(std::ceil(d.x + d.w)) + 2, y1 = static_cast<int>(std::ceil(d.y + d.h)) + 2;
  relaid_.add(x0, y0, x1, y1);
}

}  // namespace render
