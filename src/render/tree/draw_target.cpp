#include "render/tree/draw_target.h"

#include "render/tree/sdl_values.h"
#include "render/tree/tree_geometry.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace render {

DrawTarget::DrawTarget(SDL_Renderer* renderer) : r_(renderer) {
  targets_ = SDL_RenderTargetSupported(r_) == SDL_TRUE;
  SDL_RendererInfo info{};
  exactClip_ = SDL_GetRendererInfo(r_, &info) == 0 && std::string(info.name).rfind("opengl", 0) == 0;
  premultiplied_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                              SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                              SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  if (SDL_Texture* probe = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1)) {
    premultipliedOk_ = SDL_SetTextureBlendMode(probe, premultiplied_) == 0;
    SDL_DestroyTexture(probe);
  }
}

void DrawTarget::begin(int outW, int outH) {
  w_ = std::max(1, outW);
  h_ = std::max(1, outH);
  fit_ = fitCanvas(w_, h_);
  shown_ = fit_.canvasPixels();
  area_ = {0, 0, static_cast<float>(w_), static_cast<float>(h_)};
}

void DrawTarget::drawInto(SDL_Texture* picture, int w, int h, const std::function<void()>& draw) {
  // Switching targets drops the clip rectangle: the area being drawn is set again after.
  SDL_Texture* prev = SDL_GetRenderTarget(r_);
  SDL_Rect clip{};
  const bool clipped = SDL_RenderIsClipEnabled(r_) == SDL_TRUE;
  if (clipped) SDL_RenderGetClipRect(r_, &clip);
  SDL_SetRenderTarget(r_, picture);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  const int keepW = w_, keepH = h_;
  const SDL_FRect keepArea = area_;
  w_ = w;
  h_ = h;
  area_ = {0, 0, static_cast<float>(w), static_cast<float>(h)};
  ++depth_;
  draw();
  --depth_;
  w_ = keepW;
  h_ = keepH;
  area_ = keepArea;
  SDL_SetRenderTarget(r_, prev);
  if (clipped) SDL_RenderSetClipRect(r_, &clip);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
}

void DrawTarget::clearTransparent() {
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
  SDL_RenderClear(r_);
}

void DrawTarget::blendPremultiplied(SDL_Texture* picture) const {
  if (SDL_SetTextureBlendMode(picture, premultiplied_) != 0) SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
}

void DrawTarget::copyPremultiplied(SDL_Texture* tex, const plat::Bounds& box, const plat::Transform& t,
                                   const SDL_Rect* src, const SDL_Rect* opaque) {
  bool fx = false, fy = false;
  const SDL_FRect dst = mapBox(box, t, fx, fy);
  if (!meetsArea(dst)) return;
  const Uint8 a = byte(t.alpha);
  SDL_SetTextureAlphaMod(tex, a);
  // Premultiplied colour fades with the alpha too; where the renderer lacks that blend mode the
  // texture is blended plainly.
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(tex, &mode);
  if (mode == SDL_BLENDMODE_BLEND)
    SDL_SetTextureColorMod(tex, 255, 255, 255);
  else
    SDL_SetTextureColorMod(tex, a, a, a);
  copy(tex, src, dst, flips(fx, fy), opaque);
}

void DrawTarget::copy(SDL_Texture* tex, const SDL_Rect* src, SDL_FRect dst, SDL_RendererFlip flip,
                      const SDL_Rect* opaque, const InkMap* ink) {
  int w = 0, h = 0;
  if (src) {
    w = src->w;
    h = src->h;
  } else {
    SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
  }
  // Drawn within a pixel of its own size, a picture is copied pixel for pixel: placed on whole
  // pixels and sampled without filtering, which is sharper and costs a software renderer a third
  // less. Pictures are read at the drawn size rounded up, so half a pixel off is common (a picture
  // of odd width on a half-size output). The damage boxes' margin holds the pixel it may gain.
  const bool exact = std::abs(dst.w - w) < 1.0f && std::abs(dst.h - h) < 1.0f;
  if (exact) dst = {std::round(dst.x), std::round(dst.y), static_cast<float>(w), static_cast<float>(h)};
  // Texture state changes are made only when needed: each one costs the renderer a flush.
  const SDL_ScaleMode scale = exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
  SDL_ScaleMode hadScale = SDL_ScaleModeLinear;
  SDL_GetTextureScaleMode(tex, &hadScale);
  if (hadScale != scale) SDL_SetTextureScaleMode(tex, scale);
  // Only the part with ink is copied, where it lands in the whole copy (mirrored when flipped),
  // unless clipping the source would move the samples of a stretched copy.
  SDL_Rect inked{};
  if (ink && ink->mapped() && (exact || exactClip_)) {
    const SDL_Rect whole = src ? *src : SDL_Rect{0, 0, w, h};
    inked = ink->within(whole);
    if (inked.w <= 0 || inked.h <= 0) return;
    const float kx = dst.w / static_cast<float>(whole.w), ky = dst.h / static_cast<float>(whole.h);
    const int left = inked.x - whole.x, right = whole.x + whole.w - inked.x - inked.w;
    const int top = inked.y - whole.y, bottom = whole.y + whole.h - inked.y - inked.h;
    dst.x += static_cast<float>((flip & SDL_FLIP_HORIZONTAL) ? right : left) * kx;
    dst.y += static_cast<float>((flip & SDL_FLIP_VERTICAL) ? bottom : top) * ky;
    dst.w = static_cast<float>(inked.w) * kx;
    dst.h = static_cast<float>(inked.h) * ky;
    src = &inked;
  }
  // Drawing an area beside the target: a stretched copy is drawn whole, as in a full frame.
  if (beside_ && depth_ == 0 && (flip != SDL_FLIP_NONE || !exact)) {
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_RenderCopyExF(r_, tex, src, &dst, 0, nullptr, flip);
    SDL_RenderSetClipRect(r_, beside_);
    return;
  }
  // Where a picture at full alpha is opaque, a plain copy gives the pixels blending would, for
  // about half a software renderer's time: that part is copied unblended, the rest around it.
  Uint8 alphaMod = 255;
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  if (opaque && exact && flip == SDL_FLIP_NONE) {
    SDL_GetTextureAlphaMod(tex, &alphaMod);
    SDL_GetTextureBlendMode(tex, &mode);
  }
  const SDL_Rect whole = src ? *src : SDL_Rect{0, 0, w, h};
  SDL_Rect o{};
  if (alphaMod == 255 && mode != SDL_BLENDMODE_NONE && SDL_IntersectRect(opaque, &whole, &o)) {
    auto part = [&](int x0, int y0, int x1, int y1) {
      if (x1 <= x0 || y1 <= y0) return;
      const SDL_Rect s{x0, y0, x1 - x0, y1 - y0};
      const SDL_FRect d{dst.x + static_cast<float>(x0 - whole.x), dst.y + static_cast<float>(y0 - whole.y),
                        static_cast<float>(s.w), static_cast<float>(s.h)};
      SDL_RenderCopyF(r_, tex, &s, &d);
    };
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    part(o.x, o.y, o.x + o.w, o.y + o.h);
    SDL_SetTextureBlendMode(tex, mode);
    const int x0 = whole.x, y0 = whole.y, x1 = whole.x + whole.w, y1 = whole.y + whole.h;
    part(x0, y0, x1, o.y);                 // above
    part(x0, o.y + o.h, x1, y1);           // below
    part(x0, o.y, o.x, o.y + o.h);         // left
    part(o.x + o.w, o.y, x1, o.y + o.h);   // right
    return;
  }
  SDL_RenderCopyExF(r_, tex, src, &dst, 0, nullptr, flip);
}

}  // namespace render
