/*
 * Holds one texture per group, redraws it in draw() when it is stale and copies it to the target
 * under the children's transform. Entries are keyed by address, which a new object may reuse, so
 * each also has a weak pointer that shows whether its group has died. draw() stamps the frame of
 * last use, by which letGo() decides what to free.
 */
#include "render/tree/group_pictures.h"

#include "render/tree/render_target.h"
#include "render/tree/sdl_values.h"
#include "render/tree/tree_geometry.h"

#include <cmath>

namespace render {

GroupPictures::~GroupPictures() { releaseAll(); }

bool GroupPictures::draw(const plat::Group& g, const plat::DisplayObject::Ptr& self, const plat::Transform& ct,
                         std::uint64_t frame, const DrawChildren& drawChildren) {
  if (g.numChildren() == 0) return true;
  const plat::Bounds cb = g.contentBounds();
  const double ppx = std::abs(ct.sx), ppy = std::abs(ct.sy);
  // The 2 extra pixels leave a clear border of one on each side: a width of 100.5 at scale 2 gives
  // 201 + 2 = 203.
  const int w = static_cast<int>(std::ceil(cb.width() * ppx)) + 2, h = static_cast<int>(std::ceil(cb.height() * ppy)) + 2;
  if (w > kMaxCacheSide || h > kMaxCacheSide || ppx <= 0 || ppy <= 0) return false;

  SDL_Renderer* r = target_.renderer();
  // This reference outlasts entries added while the children are drawn, since unordered_map does
  // not move its elements; erasing this entry would end it.
  CachedGroup& c = cached_[&g];
  c.used = frame;
  // Within 1% of its scale a picture is stretched rather than redrawn, provided its size in whole
  // pixels is unchanged.
  const bool stale = c.obj.expired() || !c.tex || c.lost || c.revision != g.revision() || c.w != w || c.h != h ||
                     std::abs(c.ppx - ppx) > ppx * 0.01 || std::abs(c.ppy - ppy) > ppy * 0.01;
  if (stale) {
    if (c.tex && (c.w != w || c.h != h)) {
      destroyRenderTarget(r, c.tex);
      c.tex = nullptr;
    }
    if (!c.tex) {
      c.tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
      if (!c.tex) return false;
    }
    // Children drawn at the same pixel scale as on screen, offset into the texture; full alpha
    // (the group's alpha applies when the picture is drawn).
    const plat::Transform inner{ppx, ppy, 1 - cb.left * ppx, 1 - cb.top * ppy, 1};
    target_.drawInto(c.tex, w, h, [&] {
      target_.clearTransparent();
      SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
      drawChildren(inner);
    });
    c.obj = self;
    c.revision = g.revision();
    c.lost = false;
    c.w = w;
    c.h = h;
    c.ppx = ppx;
    c.ppy = ppy;
    // The texture holds premultiplied colour; draw it so, where the renderer can.
    target_.blendPremultiplied(c.tex);
  }
  // The box takes in the border, so texture pixels keep their scale: with left = -50, ppx = 2 and
  // w = 203 it runs from -50.5 to 51.
  const plat::Bounds box{cb.left - 1 / ppx, cb.top - 1 / ppy, cb.left - 1 / ppx + w / ppx, cb.top - 1 / ppy + h / ppy};
  target_.copyPremultiplied(c.tex, box, ct);
  return true;
}

void GroupPictures::drop(const plat::DisplayObject* g) {
  auto c = cached_.find(g);
  if (c == cached_.end()) return;
  if (c->second.tex) destroyRenderTarget(target_.renderer(), c->second.tex);
  cached_.erase(c);
}

void GroupPictures::letGo(const Lifetimes& lives) {
  std::erase_if(cached_, [&](auto& kv) {
    if (!lives.gone(kv.second.obj, kv.second.used)) return false;
    if (kv.second.tex) destroyRenderTarget(target_.renderer(), kv.second.tex);
    return true;
  });
}

void GroupPictures::releaseAll() {
  for (auto& [k, c] : cached_)
    if (c.tex) destroyRenderTarget(target_.renderer(), c.tex);
  cached_.clear();
}

void GroupPictures::targetsLost() {
  // The textures themselves are kept; the mark makes the next draw() fill them again.
  for (auto& [k, c] : cached_) c.lost = true;
}

std::size_t GroupPictures::bytes() const {
  std::size_t n = 0;
  for (const auto& [k, c] : cached_)
    if (c.tex) n += textureBytes(c.w, c.h);
  return n;
}

}  // namespace render
