/*
 * Collects boxes to redraw as a short list of rectangles inside a kept region. Each added box is
 * clipped, merged with the rectangles it joins cheaply, then stored, or joined to another when the
 * list is full. reset sets the region and empties the list, so it has to come before keepWithin,
 * which only narrows the region.
 */
#include "render/tree/damage_areas.h"

#include <algorithm>
#include <limits>

namespace render {
namespace {

long long areaOf(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

long long overlap(const SDL_Rect& a, const SDL_Rect& b) {
  const int w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const int h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? static_cast<long long>(w) * h : 0;
}

// Pixels the union covers that neither rectangle does.
long long waste(const SDL_Rect& a, const SDL_Rect& b) {
  return areaOf(unite(a, b)) - areaOf(a) - areaOf(b) + overlap(a, b);
}

}  // namespace

void DamageAreas::reset(int outW, int outH) {
  x0_ = y0_ = 0;
  x1_ = std::max(0, outW);
  y1_ = std::max(0, outH);
  rects_.clear();
}

// Intersects with the current region, so repeated calls can only shrink it. Rectangles already in
// the list are not clipped here.
void DamageAreas::keepWithin(const SDL_Rect& r) {
  x0_ = std::max(x0_, r.x);
  y0_ = std::max(y0_, r.y);
  x1_ = std::min(x1_, r.x + r.w);
  y1_ = std::min(y1_, r.y + r.h);
}

void DamageAreas::add(int x0, int y0, int x1, int y1) {
  x0 = std::max(x0, x0_);
  y0 = std::max(y0, y0_);
  x1 = std::min(x1, x1_);
  y1 = std::min(y1, y1_);
  if (x1 <= x0 || y1 <= y0) return;
  SDL_Rect box{x0, y0, x1 - x0, y1 - y0};
  // Swallow every rectangle the box merges with cheaply; the grown box may reach further ones.
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < rects_.size(); ++i) {
      // Two 100 x 100 boxes 40 pixels apart side by side waste 4000 pixels and merge; 41 apart
      // they waste 4100 and stay separate. A box inside another wastes nothing, so duplicates
      // vanish.
      if (waste(rects_[i], box) > kMergeWaste) continue;
      box = unite(rects_[i], box);
      rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
      merged = true;
      break;
    }
  }
  if (rects_.size() < kMaxRects) {
    rects_.push_back(box);
    return;
  }
  // Too many: the box joins the rectangle it grows least.
  std::size_t best = 0;
  long long least = std::numeric_limits<long long>::max();
  for (std::size_t i = 0; i < rects_.size(); ++i) {
    const long long grow = areaOf(unite(rects_[i], box)) - areaOf(rects_[i]);
    if (grow < least) {
      least = grow;
      best = i;
    }
  }
  const SDL_Rect grown = unite(rects_[best], box);
  rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(best));
  // The erase left room for one more, so this nested call stores its box without coming back here.
  add(grown.x, grown.y, grown.x + grown.w, grown.y + grown.h);
}

long long DamageAreas::area() const {
  long long a = 0;
  for (const auto& r : rects_) a += areaOf(r);
  return a;
}

}  // namespace render
