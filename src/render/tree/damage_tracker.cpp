/*
 * Walks the display tree once per update and compares each drawn object with the record kept from
 * the previous walk. Leaves go through child, which works out a look and a pixel box; note then
 * reports the old and new boxes if anything differs. Groups are either walked recursively or, when
 * cached, recorded like a single object. Every record met is stamped with the current walk number,
 * and update finally treats unstamped ones as gone. The output and texture lookup are held only
 * while update runs.
 */
#include "render/tree/damage_tracker.h"

#include "render/tree/canvas_fit.h"
#include "render/tree/tree_geometry.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace render {
namespace {

// Pixels an object may touch beyond its box: rounding to whole pixels, filtering at the edges,
// a cached picture's one-pixel margin.
constexpr int kPad = 2;

}  // namespace

void DamageTracker::Box::unite(const Box& b) {
  // An empty box must not take part: its default corner at 0, 0 would stretch the union to the
  // output's top left.
  if (b.empty()) return;
  if (empty()) {
    *this = b;
    return;
  }
  x0 = std::min(x0, b.x0);
  y0 = std::min(y0, b.y0);
  x1 = std::max(x1, b.x1);
  y1 = std::max(y1, b.y1);
}

DamageTracker::Box DamageTracker::pixels(double x0, double y0, double x1, double y1) {
  // Far-off boxes are clamped before conversion; the areas drop what lies outside the output.
  auto lo = [](double v) { return static_cast<int>(std::floor(std::clamp(v, -1e7, 1e7))) - kPad; };
  // The box from 10.4 to 20.2 becomes 8 to 23: outwards to 10 and 21, then two pixels of padding
  // on each side. The clamp also keeps the conversion within the range of int.
  auto hi = [](double v) { return static_cast<int>(std::ceil(std::clamp(v, -1e7, 1e7))) + kPad; };
  return {lo(x0), lo(y0), hi(x1), hi(y1)};
}

void DamageTracker::damage(const Box& b) {
  if (!b.empty()) out_->add(b.x0, b.y0, b.x1, b.y1);
}

void DamageTracker::update(const plat::Group& stage, int outW, int outH, DamageAreas& out, const TextureOf& textureOf) {
  out_ = &out;
  textureOf_ = textureOf ? &textureOf : nullptr;
  // Counting starts at 1, which leaves 0 to mean a group record that was just created.
  ++walk_;
  const plat::Transform root = rootTransform(stage, outW, outH);
  rootSy_ = fitCanvas(outW, outH).scale;
  if (stage.visible) walkGroup(stage, root);
  for (auto it = objects_.begin(); it != objects_.end();) {  // gone since the last frame
    if (it->second.walk == walk_) {
      ++it;
      continue;
    }
    // Also reached by objects that were hidden, faded to zero, or whose group switched between
    // cached and walked drawing, as none of these get stamped in this walk.
    damage(it->second.box);
    it = objects_.erase(it);
  }
  // No damage is needed for a group that went: the records of what it drew have reported their
  // boxes above.
  std::erase_if(groups_, [&](const auto& kv) { return kv.second.walk != walk_; });
  out_ = nullptr;
  textureOf_ = nullptr;
}

DamageTracker::Box DamageTracker::walkGroup(const plat::Group& g, const plat::Transform& ct) {
  std::vector<const plat::DisplayObject*> order;
  order.reserve(g.numChildren());
  Box box;
  for (const auto& c : g.children()) {
    const double a = ct.alpha * c->alpha;
    if (!c->visible || a <= 0) continue;  // the renderer skips it too
    order.push_back(c.get());
    box.unite(child(c, g, ct));
  }
  GroupSeen& seen = groups_[&g];
  // Children that only came or went change their own boxes; ones that swapped places change
  // whatever the group covers.
  if (seen.walk != 0 && seen.order != order && reordered(seen.order, order)) {
    // The group may have moved as well as been reordered, so both its former and its present
    // extent are redrawn.
    damage(seen.box);
    damage(box);
  }
  seen.order = std::move(order);
  seen.box = box;
  seen.walk = walk_;
  return box;
}

// Tells whether two objects present in both lists swapped their relative order. From A, B, C to C,
// X, A it finds C at 2, skips the new X, then meets A at 0 and returns true; A, X, C gives false.
// The pointers are only compared, so objects from the last frame may be gone.
bool DamageTracker::reordered(const std::vector<const plat::DisplayObject*>& before,
                              const std::vector<const plat::DisplayObject*>& now) {
  std::unordered_map<const plat::DisplayObject*, std::size_t> at;
  for (std::size_t i = 0; i < before.size(); ++i) at[before[i]] = i;
  bool any = false;
  std::size_t last = 0;
  for (const auto* o : now) {
    auto it = at.find(o);
    if (it == at.end()) continue;
    if (any && it->second < last) return true;
    last = it->second;
    any = true;
  }
  return false;
}

DamageTracker::Box DamageTracker::child(const plat::DisplayObject::Ptr& c, const plat::Group& parent,
                                        const plat::Transform& t) {
  if (c->kind == plat::Kind::Group) {
    const auto& g = static_cast<const plat::Group&>(*c);
    const plat::Transform ct = childTransform(g, t);
    Box box;
    if (g.cacheContent && cachedGroup(g, parent, ct, box)) return box;
    return walkGroup(g, ct);
  }
  const Look look = lookOf(*c, t, rootSy_);
  const Box box = boxOf(*c, look);
  if (c->kind == plat::Kind::Sprite) {
    auto it = objects_.find(c.get());
    Box part;
    // Records not met in a walk are erased at its end, so this look is the one from the last
    // update. If framePart cannot narrow the change, note below damages the whole boxes.
    if (it != objects_.end() && it->second.parent == &parent &&
        framePart(static_cast<const plat::Sprite&>(*c), it->second.look, look, part)) {
      damage(part);
      it->second = {&parent, look, box, walk_};
      return box;
    }
  }
  note(c.get(), parent, look, box);
  return box;
}

// Returns false when the changed part can't be determined. True with an empty part means the
// frames show no difference, and nothing is damaged.
bool DamageTracker::framePart(const plat::Sprite& sp, const Look& before, const Look& now, Box& part) {
  // Same place, mirroring, alpha and sheet; only the frame differs.
  if (!textureOf_ || !sp.sheet || before.kind != now.kind || before.sheet != now.sheet || before.frame == now.frame ||
      before.placed != now.placed || before.alpha != now.alpha)
    return false;
  const auto& frames = sp.sheet->frames;
  if (before.frameIndex < 0 || now.frameIndex < 0) return false;
  const auto a = static_cast<std::size_t>(before.frameIndex), b = static_cast<std::size_t>(now.frameIndex);
  if (a >= frames.size() || b >= frames.size() || frames[a].trimmed || frames[b].trimmed) return false;
  // The texture must be the full file scaled so that both frames start and end on whole texels:
  // then equal file pixels give equal texels in both.
  const Texture* tex = (*textureOf_)(sp);
  if (!tex || tex->w <= 0 || tex->h <= 0 || (tex->w <= (tex->fileW + 1) / 2 && tex->h <= (tex->fileH + 1) / 2))
    return false;
  const double cw = sp.sheet->sheetContentWidth > 0 ? sp.sheet->sheetContentWidth : tex->fileW;
  const double ch = sp.sheet->sheetContentHeight > 0 ? sp.sheet->sheetContentHeight : tex->fileH;
  const double kx = tex->w / cw, ky = tex->h / ch;
  auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-6; };
  // With 1536 texels for a content width of 2048, kx is 0.75: a frame at x = 400 starts on texel
  // 300 and passes, one at 402 would start at 301.5 and fails.
  for (const auto* f : {&frames[a], &frames[b]})
    if (!whole(f->x * kx) || !whole(f->y * ky) || !whole(f->width * kx) || !whole(f->height * ky)) return false;
  // A texel gathers the file pixels under it, and filtering reaches one texel further.
  const double filePerTexel = std::max(tex->fileW / static_cast<double>(tex->w), tex->fileH / static_cast<double>(tex->h));
  if (filePerTexel + 1 > FrameDiffs::kRing) return false;  // sampling reaches past the compared ring
  plat::Bounds diff;
  if (!diffs_.differ(*sp.sheet, a, b, 2 + 2 * std::ceil(filePerTexel), diff)) return false;
  if (diff.width() <= 0 || diff.height() <= 0) {
    part = {};
    return true;
  }
  const double x = now.placed.x, y = now.placed.y, w = now.placed.w, h = now.placed.h;
  const double ux = w / frames[b].width, uy = h / frames[b].height;
  // Mirroring measures from the far edge. For a frame 100 wide drawn at x = 50 and 200 wide, a
  // difference from 10 to 30 lands on 70 to 110, or on 190 to 230 when flipped.
  const double x0 = now.placed.flipX ? x + w - diff.right * ux : x + diff.left * ux;
  const double x1 = now.placed.flipX ? x + w - diff.left * ux : x + diff.right * ux;
  const double y0 = now.placed.flipY ? y + h - diff.bottom * uy : y + diff.top * uy;
  const double y1 = now.placed.flipY ? y + h - diff.top * uy : y + diff.bottom * uy;
  part = pixels(std::max(x0, x), std::max(y0, y), std::min(x1, x + w), std::min(y1, y + h));
  return true;
}

bool DamageTracker::cachedGroup(const plat::Group& g, const plat::Group& parent, const plat::Transform& ct,
                                Box& box) {
  const Look look = cachedGroupLook(g, ct);
  auto it = objects_.find(&g);
  if (it != objects_.end() && it->second.parent == &parent && it->second.look == look) {  // unchanged: its box needs no walk
    it->second.walk = walk_;
    box = it->second.box;
    return true;
  }
  const double ppx = std::abs(ct.sx), ppy = std::abs(ct.sy);
  const plat::Bounds cb = g.contentBounds();
  // Returning before note leaves any earlier record of this group unstamped, so update damages its
  // old box while the children are recorded on their own.
  if (ppx <= 0 || ppy <= 0 || std::ceil(cb.width() * ppx) + 2 > kMaxCacheSide ||
      std::ceil(cb.height() * ppy) + 2 > kMaxCacheSide)
    return false;  // drawn child by child
  // A group without children keeps the empty box passed in by child, which damage ignores.
  if (g.numChildren() > 0) {
    bool fx = false, fy = false;
    const SDL_FRect d = mapBox(cb, ct, fx, fy);
    box = pixels(d.x, d.y, d.x + d.w, d.y + d.h);
  }
  note(&g, parent, look, box);
  return true;
}

DamageTracker::Box DamageTracker::boxOf(const plat::DisplayObject& o, const Look& look) {
  if (o.kind == plat::Kind::Line) {
    // The stroke's half width is added on all sides, so a horizontal or vertical line still gets a
    // box with area.
    const Stroke& l = look.stroke;
    return pixels(std::min(l.x1, l.x2) - l.half, std::min(l.y1, l.y2) - l.half, std::max(l.x1, l.x2) + l.half,
                  std::max(l.y1, l.y2) + l.half);
  }
  const Look::Placed& d = look.placed;
  if (o.kind == plat::Kind::Sprite) {
    const plat::Frame* f = static_cast<const plat::Sprite&>(o).currentFrame();
    if (f && f->fullWidth() > 0 && f->fullHeight() > 0) {
      const SDL_FRect r = frameRegion(*f, d.rect(), d.flipX, d.flipY);
      return pixels(r.x, r.y, r.x + r.w, r.y + r.h);
    }
  }
  return pixels(d.x, d.y, d.x + d.w, d.y + d.h);
}

void DamageTracker::note(const plat::DisplayObject* o, const plat::Group& parent, const Look& look, const Box& box) {
  auto [it, fresh] = objects_.try_emplace(o);
  Seen& s = it->second;
  // A new parent counts as a change even with an equal look. Otherwise the stored box stays and
  // only the stamp is renewed.
  if (fresh || s.parent != &parent || !(s.look == look)) {
    if (!fresh) damage(s.box);
    damage(box);
    s.parent = &parent;
    s.look = look;
    s.box = box;
  }
  s.walk = walk_;
}

}  // namespace render
