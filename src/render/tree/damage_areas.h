#pragma once
// The parts of the output to redraw this frame: boxes added one by one, clipped to the output,
// merged where that wastes few pixels and kept to a few rectangles, since each costs a walk of
// the tree. Rectangles may overlap; redrawing a pixel twice gives the same result.
#include <SDL.h>

#include <cstddef>
#include <vector>

namespace render {

class DamageAreas {
 public:
  static constexpr std::size_t kMaxRects = 8;
  static constexpr long long kMergeWaste = 64 * 64;  // pixels a merge may add without a second walk

  explicit DamageAreas(int outW = 0, int outH = 0) { reset(outW, outH); }
  void reset(int outW, int outH);
  // From now until the next reset, only pixels within `r` are kept.
  void keepWithin(const SDL_Rect& r);
  // Adds the pixels x0 <= x < x1, y0 <= y < y1 (any part outside what is kept is dropped).
  void add(int x0, int y0, int x1, int y1);
  void add(const SDL_Rect& r) { add(r.x, r.y, r.x + r.w, r.y + r.h); }
  void addAll() { add(x0_, y0_, x1_, y1_); }

  bool empty() const { return rects_.empty(); }
  const std::vector<SDL_Rect>& rects() const { return rects_; }
  // Pixels covered (overlaps counted twice).
  long long area() const;

 private:
  int x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;  // what is kept
  std::vector<SDL_Rect> rects_;
};

}  // namespace render
