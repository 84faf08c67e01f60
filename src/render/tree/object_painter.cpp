/*
 * Draws single objects at places given in output pixels. Pictures and words are copied through the
 * DrawTarget, while shapes go straight to SDL as rectangles or triangles. A texture keeps the
 * colour and alpha last set on it, so these are set again before each copy. Shapes use the
 * renderer's current draw blend mode, which no method here sets, so the caller must have set it.
 */
#include "render/tree/object_painter.h"

#include "render/tree/sdl_values.h"
#include "render/tree/tree_geometry.h"
#include "platform/core/log.h"

#include <algorithm>
#include <cmath>

namespace render {

ObjectPainter::ObjectPainter(DrawTarget& target, TtfFont& font)
    : target_(target), r_(target.renderer()), words_(target.renderer(), font) {}

void ObjectPainter::image(const Texture* tex, const SDL_FRect& dst, bool fx, bool fy, double a) {
  // Opaque pictures at full alpha (most backgrounds) need no blending, which is much cheaper.
  const SDL_BlendMode blend = tex->opaque && byte(a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  SDL_BlendMode hadBlend = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(tex->tex, &hadBlend);
  if (hadBlend != blend) SDL_SetTextureBlendMode(tex->tex, blend);
  SDL_SetTextureColorMod(tex->tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex->tex, byte(a));
  target_.copy(tex->tex, nullptr, dst, flips(fx, fy), nullptr, &tex->ink);
}

void ObjectPainter::sprite(const plat::Sprite& sp, const Texture* tex, const SDL_FRect& dst, bool fx, bool fy, double a) {
  // The sprite must have a sheet and a current frame by now.
  const plat::Frame& f = *sp.currentFrame();
  // Without a content size, the frame's coordinates are taken as file pixels. The texture may
  // differ in size from the file, hence the factors kx and ky.
  const double cw = sp.sheet->sheetContentWidth > 0 ? sp.sheet->sheetContentWidth : tex->fileW;
  const double ch = sp.sheet->sheetContentHeight > 0 ? sp.sheet->sheetContentHeight : tex->fileH;
  const double kx = tex->w / cw, ky = tex->h / ch;
  // The region in texture pixels, rounded inwards so no neighbouring frame bleeds in.
  const int sx0 = static_cast<int>(std::ceil(f.x * kx - 1e-6)), sy0 = static_cast<int>(std::ceil(f.y * ky - 1e-6));
  // With kx = 0.5, a frame at x = 11 and 20 wide spans 5.5 to 15.5 and is cut to 6..15. The 1e-6
  // keeps a rounding error at a whole pixel from costing a column.
  const int sx1 = static_cast<int>(std::floor((f.x + f.width) * kx + 1e-6));
  const int sy1 = static_cast<int>(std::floor((f.y + f.height) * ky + 1e-6));
  // Rounding inwards can leave nothing: at kx = 0.5, x = 11 and width 1 give 6..6.
  if (sx1 <= sx0 || sy1 <= sy0) return;
  const SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
  const SDL_FRect d = frameRegion(f, dst, fx, fy);
  if (!target_.meetsArea(d)) return;
  SDL_SetTextureColorMod(tex->tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex->tex, byte(a));
  target_.copy(tex->tex, &src, d, flips(fx, fy), nullptr, &tex->ink);
}

void ObjectPainter::text(const plat::Text& tx, const plat::Transform& t, const SDL_FRect& dst, bool fx, bool fy, double a) {
  // Rasterised at the parent's pixel scale (at least the canvas scale); the object's own scale
  // stretches the cached word, so popping words cost no new rasterising.
  const double scale = std::max(std::abs(t.sy), target_.rootSy());
  // Size 20 with t.sy = 0.5 and a canvas scale of 1.5 is rasterised at 30 pixels.
  const int px = static_cast<int>(std::lround(tx.fontSize() * scale));
  SDL_Texture* tex = words_.get(tx.text(), px);
  if (!tex) return;
  // Words are fetched by text and size alone, so their colour is applied here, at each draw.
  SDL_SetTextureColorMod(tex, byte(tx.color.r), byte(tx.color.g), byte(tx.color.b));
  SDL_SetTextureAlphaMod(tex, byte(a));
  target_.copy(tex, nullptr, dst, flips(fx, fy));
}

void ObjectPainter::rect(const plat::Color& c, const SDL_FRect& dst, double a) {
  const SDL_Color k = sdlColor(c, a);
  SDL_SetRenderDrawColor(r_, k.r, k.g, k.b, k.a);
  SDL_RenderFillRectF(r_, &dst);
}

void ObjectPainter::line(const plat::Line& ln, const plat::Transform& t, double a) {
  const Stroke s = strokeOf(ln, t);
  const double len = std::hypot(s.x2 - s.x1, s.y2 - s.y1);
  // A line without length has no direction, and the division below would fail.
  if (len <= 0) return;
  const double half = s.half;
  // Half the width on every side covers the stroke at any angle.
  const SDL_FRect box{static_cast<float>(std::min(s.x1, s.x2) - half), static_cast<float>(std::min(s.y1, s.y2) - half),
                      static_cast<float>(std::abs(s.x2 - s.x1) + 2 * half),
                      static_cast<float>(std::abs(s.y2 - s.y1) + 2 * half)};
  if (!target_.meetsArea(box)) return;
  // The normal, scaled to half the width: from (0, 0) to (10, 0) with half = 2 it is (0, 2), so
  // the corners lie at y = 2 and y = -2.
  const double nx = -(s.y2 - s.y1) / len * half, ny = (s.x2 - s.x1) / len * half;
  const SDL_Color k = sdlColor(ln.stroke, a);
  auto v = [&](double x, double y) { return SDL_Vertex{{static_cast<float>(x), static_cast<float>(y)}, k, {0, 0}}; };
  const SDL_Vertex quad[4] = {v(s.x1 + nx, s.y1 + ny), v(s.x2 + nx, s.y2 + ny), v(s.x2 - nx, s.y2 - ny),
                              v(s.x1 - nx, s.y1 - ny)};
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(r_, nullptr, quad, 4, idx, 6);
}

void ObjectPainter::ellipse(const plat::Color& c, const SDL_FRect& box, double a) {
  const double rx = box.w / 2.0, ry = box.h / 2.0, cx = box.x + rx, cy = box.y + ry;
  // Larger ellipses get more segments: a radius of 100 gives 60, one of 4 or less gives 12, and
  // from about 456 it stays at 128.
  const int n = std::clamp(static_cast<int>(std::sqrt(std::max(rx, ry)) * 6), 12, 128);
  const SDL_Color k = sdlColor(c, a);
  // Clearing keeps the vectors' memory, so later ellipses seldom allocate.
  verts_.clear();
  indices_.clear();
  verts_.push_back({{static_cast<float>(cx), static_cast<float>(cy)}, k, {0, 0}});
  for (int i = 0; i < n; ++i) {
    const double ang = 2 * M_PI * i / n;
    verts_.push_back({{static_cast<float>(cx + rx * std::cos(ang)), static_cast<float>(cy + ry * std::sin(ang))}, k, {0, 0}});
    // A fan around vertex 0, the centre. The modulo closes it: with n = 12 the last triangle is 0,
    // 12, 1.
    indices_.insert(indices_.end(), {0, 1 + i, 1 + (i + 1) % n});
  }
  SDL_RenderGeometry(r_, nullptr, verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
}

void ObjectPainter::placeholder(const std::string& what, const SDL_FRect& dst, double a) {
  // insert tells whether the name is new, so each one is logged once however often it is drawn.
  if (reported_.insert(what).second) plat::log("renderer: no picture for \"" + what + "\"; drawing a placeholder");
  rect(plat::Color{1, 0, 1}, dst, a * 0.6);
  // Set after rect(), which changes the draw colour; the outline and cross get the full alpha, the
  // fill 0.6 of it.
  SDL_SetRenderDrawColor(r_, 60, 0, 60, byte(a));
  SDL_RenderDrawRectF(r_, &dst);
  SDL_RenderDrawLineF(r_, dst.x, dst.y, dst.x + dst.w, dst.y + dst.h);
  SDL_RenderDrawLineF(r_, dst.x + dst.w, dst.y, dst.x, dst.y + dst.h);
}

}  // namespace render
