#include "render/tree/damage_tracker.h"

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

std::size_t hashOf(const std::string& s) { return std::hash<std::string>{}(s); }

}  // namespace

void DamageTracker::Box::unite(const Box& b) {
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
  auto hi = [](double v) { return static_cast<int>(std::ceil(std::clamp(v, -1e7, 1e7))) + kPad; };
  return {lo(x0), lo(y0), hi(x1), hi(y1)};
}

void DamageTracker::damage(const Box& b) {
  if (!b.empty()) out_->add(b.x0, b.y0, b.x1, b.y1);
}

void DamageTracker::update(const plat::Group& stage, int outW, int outH, DamageAreas& out, const TextureOf& textureOf) {
  out_ = &out;
  textureOf_ = textureOf ? &textureOf : nullptr;
  ++walk_;
  const plat::Transform root = rootTransform(stage, outW, outH);
  rootSy_ = std::max(1, outH) / kCanvasH;
  if (stage.visible) walkGroup(stage, root);
  for (auto it = objects_.begin(); it != objects_.end();) {  // gone since the last frame
    if (it->second.walk == walk_) {
      ++it;
      continue;
    }
    damage(it->second.box);
    it = objects_.erase(it);
  }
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
    box.unite(child(c, g, ct, a));
  }
  GroupSeen& seen = groups_[&g];
  // Children that only came or went change their own boxes; ones that swapped places change
  // whatever the group covers.
  if (seen.walk != 0 && seen.order != order && reordered(seen.order, order)) {
    damage(seen.box);
    damage(box);
  }
  seen.order = std::move(order);
  seen.box = box;
  seen.walk = walk_;
  return box;
}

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
                                        const plat::Transform& t, double alpha) {
  if (c->kind == plat::Kind::Group) {
    const auto& g = static_cast<const plat::Group&>(*c);
    const plat::Transform ct = childTransform(g, t);
    Box box;
    if (g.cacheContent && cachedGroup(g, parent, ct, box)) return box;
    return walkGroup(g, ct);
  }
  Box box;
  const Look look = lookOf(*c, parent, t, alpha, box);
  if (c->kind == plat::Kind::Sprite) {
    auto it = objects_.find(c.get());
    Box part;
    if (it != objects_.end() && framePart(static_cast<const plat::Sprite&>(*c), it->second.look, look, part)) {
      damage(part);
      it->second = {look, box, walk_};
      return box;
    }
  }
  note(c.get(), look, box);
  return box;
}

bool DamageTracker::framePart(const plat::Sprite& sp, const Look& before, const Look& now, Box& part) {
  // Same place, mirroring, alpha and sheet; only the frame differs.
  if (!textureOf_ || !sp.sheet || before.parent != now.parent || before.kind != now.kind || before.v[8] != now.v[8] ||
      before.v[6] == now.v[6] || !std::equal(now.v.begin(), now.v.begin() + 6, before.v.begin()))
    return false;
  const auto& frames = sp.sheet->frames;
  if (before.v[7] < 0 || now.v[7] < 0) return false;
  const auto a = static_cast<std::size_t>(before.v[7]), b = static_cast<std::size_t>(now.v[7]);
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
  const double x = now.v[0], y = now.v[1], w = now.v[2], h = now.v[3];
  const int flip = static_cast<int>(now.v[4]);
  const double ux = w / frames[b].width, uy = h / frames[b].height;
  const double x0 = flip & 2 ? x + w - diff.right * ux : x + diff.left * ux;
  const double x1 = flip & 2 ? x + w - diff.left * ux : x + diff.right * ux;
  const double y0 = flip & 1 ? y + h - diff.bottom * uy : y + diff.top * uy;
  const double y1 = flip & 1 ? y + h - diff.top * uy : y + diff.bottom * uy;
  part = pixels(std::max(x0, x), std::max(y0, y), std::min(x1, x + w), std::min(y1, y + h));
  return true;
}

bool DamageTracker::cachedGroup(const plat::Group& g, const plat::Group& parent, const plat::Transform& ct,
                                Box& box) {
  Look look;
  look.parent = &parent;
  look.kind = -1;
  look.v = {ct.sx, ct.sy, ct.tx, ct.ty, ct.alpha, static_cast<double>(g.revision()), 0, 0, 0, 0, 0, 0};
  auto it = objects_.find(&g);
  if (it != objects_.end() && it->second.look == look) {  // unchanged: its box needs no walk
    it->second.walk = walk_;
    box = it->second.box;
    return true;
  }
  const double ppx = std::abs(ct.sx), ppy = std::abs(ct.sy);
  const plat::Bounds cb = g.contentBounds();
  if (ppx <= 0 || ppy <= 0 || std::ceil(cb.width() * ppx) + 2 > kMaxCacheSide ||
      std::ceil(cb.height() * ppy) + 2 > kMaxCacheSide)
    return false;  // drawn child by child
  if (g.numChildren() > 0) {
    bool fx = false, fy = false;
    const SDL_FRect d = mapBox(cb, ct, fx, fy);
    box = pixels(d.x, d.y, d.x + d.w, d.y + d.h);
  }
  note(&g, look, box);
  return true;
}

DamageTracker::Look DamageTracker::lookOf(const plat::DisplayObject& o, const plat::Group& parent,
                                          const plat::Transform& t, double a, Box& box) const {
  Look look;
  look.parent = &parent;
  look.kind = static_cast<int>(o.kind);
  auto& v = look.v;
  if (o.kind == plat::Kind::Line) {
    // As the renderer draws it: a quad of the stroke's width around the mapped end points.
    const auto& ln = static_cast<const plat::Line&>(o);
    const double x1 = t.mapX(ln.x), y1 = t.mapY(ln.y);
    const double x2 = t.mapX(ln.x + ln.dx * ln.xScale), y2 = t.mapY(ln.y + ln.dy * ln.yScale);
    const double half = std::max(0.5, ln.strokeWidth * (std::abs(t.sx) + std::abs(t.sy)) / 4);
    v = {x1, y1, x2, y2, half, a, ln.stroke.r, ln.stroke.g, ln.stroke.b, 0, 0, 0};
    box = pixels(std::min(x1, x2) - half, std::min(y1, y2) - half, std::max(x1, x2) + half, std::max(y1, y2) + half);
    return look;
  }
  bool fx = false, fy = false;
  const SDL_FRect d = mapBox(o.boundsInParent(), t, fx, fy);
  box = pixels(d.x, d.y, d.x + d.w, d.y + d.h);
  v = {d.x, d.y, d.w, d.h, static_cast<double>((fx != (o.xScale < 0)) * 2 + (fy != (o.yScale < 0))), a, 0, 0, 0, 0, 0, 0};
  switch (o.kind) {
    case plat::Kind::Image:
      look.name = hashOf(static_cast<const plat::Image&>(o).filePath);
      break;
    case plat::Kind::Sprite: {
      const auto& sp = static_cast<const plat::Sprite&>(o);
      // The frame's record names the sheet and the region drawn; a trimmed frame draws only there.
      const plat::Frame* f = sp.currentFrame();
      look.name = (sp.sheet ? hashOf(sp.sheet->filePath) : 0) ^ std::hash<const void*>{}(f);
      v[6] = sp.frame();
      v[7] = f && sp.sheet ? static_cast<double>(f - sp.sheet->frames.data()) : -1;
      v[8] = static_cast<double>(std::hash<const void*>{}(sp.sheet.get()) & 0xffffffffffffull);
      if (f && f->fullWidth() > 0 && f->fullHeight() > 0) {
        const SDL_FRect r = frameRegion(*f, d, fx != (o.xScale < 0), fy != (o.yScale < 0));
        box = pixels(r.x, r.y, r.x + r.w, r.y + r.h);
      }
      break;
    }
    case plat::Kind::Text: {
      const auto& tx = static_cast<const plat::Text&>(o);
      look.name = hashOf(tx.text());
      v[6] = std::lround(tx.fontSize() * std::max(std::abs(t.sy), rootSy_));  // the raster's size
      v[7] = tx.color.r;
      v[8] = tx.color.g;
      v[9] = tx.color.b;
      break;
    }
    case plat::Kind::Rect: {
      const auto& c = static_cast<const plat::Rect&>(o).fill;
      v[6] = c.r;
      v[7] = c.g;
      v[8] = c.b;
      break;
    }
    case plat::Kind::Circle: {
      const auto& c = static_cast<const plat::Circle&>(o).fill;
      v[6] = c.r;
      v[7] = c.g;
      v[8] = c.b;
      break;
    }
    case plat::Kind::Group:
    case plat::Kind::Line:
      break;
  }
  return look;
}

void DamageTracker::note(const plat::DisplayObject* o, const Look& look, const Box& box) {
  auto [it, fresh] = objects_.try_emplace(o);
  Seen& s = it->second;
  if (fresh || !(s.look == look)) {
    if (!fresh) damage(s.box);
    damage(box);
    s.look = look;
    s.box = box;
  }
  s.walk = walk_;
}

}  // namespace render
