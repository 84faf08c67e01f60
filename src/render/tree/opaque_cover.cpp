/*
 * Finds where opaque images at full alpha hide what lies beneath them, and confines drawing to
 * what they leave bare. opaqueBox maps an image onto the target, descending into groups, and
 * coveredBelow tries a group's children with it from the last down, cutting the area around the
 * first hit into pieces. BareClip then narrows the target to one such piece after another and
 * finally restores it.
 */
#include "render/tree/opaque_cover.h"

#include "render/tree/sdl_values.h"
#include "render/tree/tree_geometry.h"

#include <algorithm>
#include <cmath>

namespace render {

bool OpaqueCover::opaqueBox(const plat::DisplayObject& o, const plat::Transform& t, int levels, int w, int h,
                            const plat::Group* comingIn, plat::Bounds& out) const {
  // Judged after rounding to a byte: a combined alpha of 0.999 gives 255 and passes, 0.99 gives
  // 252 and fails.
  if (!o.visible || byte(t.alpha * o.alpha) != 255) return false;
  if (o.kind == plat::Kind::Group) {
    const auto& g = static_cast<const plat::Group&>(o);
    if (g.cacheContent || &g == comingIn || levels == 0) return false;
    const plat::Transform ct = childTransform(g, t);
    bool any = false;
    for (const auto& c : g.children()) {
      plat::Bounds b;
      // Keeps the largest single box, not a union, since two images may leave a gap between them.
      // Until `any` is set, `out` holds nothing to compare with.
      if (opaqueBox(*c, ct, levels - 1, w, h, comingIn, b) && (!any || b.width() * b.height() > out.width() * out.height())) {
        out = b;
        any = true;
      }
    }
    return any;
  }
  const Texture* tex = o.kind == plat::Kind::Image ? bindings_.bound(o) : nullptr;
  if (!tex || !tex->opaque) return false;
  bool fx = false, fy = false;
  const SDL_FRect d = mapBox(o.boundsInParent(), t, fx, fy);
  // Two pixels in from edges on the target: they may land on whole pixels and be filtered with
  // what lies outside. Edges at or past the target's hold nothing beyond it.
  out = {d.x <= 0 ? -1e9 : d.x + 2.0, d.y <= 0 ? -1e9 : d.y + 2.0, d.x + d.w >= w ? 1e9 : d.x + d.w - 2.0,
         d.y + d.h >= h ? 1e9 : d.y + d.h - 2.0};
  // An image from x 10 to 110 on a target 800 wide gives 12 to 108; one lying inside and at most 4
  // pixels wide has nothing left.
  return out.right > out.left && out.bottom > out.top;
}

bool OpaqueCover::overScreen(const plat::Group& parent, const plat::Transform& t, std::size_t k,
                              const SDL_Rect& shown) const {
  const auto& o = parent.children()[k];
  const Texture* tex = o->kind == plat::Kind::Image ? bindings_.bound(*o) : nullptr;
  if (!tex || !tex->opaque || byte(t.alpha * o->alpha) != 255) return false;
  bool fx = false, fy = false;
  const SDL_FRect d = mapBox(o->boundsInParent(), t, fx, fy);
  return d.x <= shown.x && d.y <= shown.y && d.x + d.w >= shown.x + shown.w && d.y + d.h >= shown.y + shown.h;
}

std::size_t OpaqueCover::coveredBelow(const plat::Group& g, const plat::Transform& t, const DrawTarget& target,
                                      const plat::Group* comingIn, BarePieces& bare) const {
  const auto& kids = g.children();
  const SDL_FRect& a = target.area();
  const double ax0 = a.x, ay0 = a.y, ax1 = a.x + a.w, ay1 = a.y + a.h;
  // Stops before child 0, which has nothing beneath it to hide, so a result of 0 can only mean no
  // cover.
  for (std::size_t k = kids.size(); k-- > 1;) {
    plat::Bounds c;
    if (!opaqueBox(*kids[k], t, 2, target.w(), target.h(), comingIn, c)) continue;
    if (c.left >= ax1 || c.right <= ax0 || c.top >= ay1 || c.bottom <= ay0) continue;  // misses the area
    // The area in whole pixels and the cover within it rounded inwards: the pieces around it then
    // tile the rest, no pixel in two of them.
    const int x0 = static_cast<int>(std::floor(ax0)), y0 = static_cast<int>(std::floor(ay0));
    const int x1 = static_cast<int>(std::ceil(ax1)), y1 = static_cast<int>(std::ceil(ay1));
    auto inwards = [](double v, bool up, int lo, int hi) {
      return static_cast<int>(std::clamp(up ? std::ceil(v) : std::floor(v), static_cast<double>(lo), static_cast<double>(hi)));
    };
    // A cover from 12.3 to 107.6 becomes 13 to 107. One from 10.2 to 10.8 rounds to 11 and 10, and
    // the max makes it empty instead of negative.
    const int cx0 = inwards(c.left, true, x0, x1), cx1 = std::max(cx0, inwards(c.right, false, x0, x1));
    const int cy0 = inwards(c.top, true, y0, y1), cy1 = std::max(cy0, inwards(c.bottom, false, y0, y1));
    bare.count = 0;
    auto piece = [&](int px0, int py0, int px1, int py1) {
      if (px1 > px0 && py1 > py0) bare.rects[bare.count++] = {px0, py0, px1 - px0, py1 - py0};
    };
    // Left and right take only the cover's rows, so the corners are not drawn twice, which would
    // blend half-transparent pictures twice.
    piece(x0, y0, x1, cy0);    // above
    piece(x0, cy1, x1, y1);    // below
    piece(x0, cy0, cx0, cy1);  // left
    piece(cx1, cy0, x1, cy1);  // right
    return k;
  }
  return 0;
}

BareClip::BareClip(DrawTarget& target, bool covered) : target_(target), area_(target.area()) {
  clipped_ = covered && SDL_RenderIsClipEnabled(target.renderer()) == SDL_TRUE;
  if (clipped_) SDL_RenderGetClipRect(target.renderer(), &clip_);
}

void BareClip::narrow(const SDL_Rect& piece) {
  target_.setArea(floatRect(piece));
  SDL_RenderSetClipRect(target_.renderer(), &piece);
}

void BareClip::restore() {
  target_.setArea(area_);
  SDL_RenderSetClipRect(target_.renderer(), clipped_ ? &clip_ : nullptr);
}

}  // namespace render
