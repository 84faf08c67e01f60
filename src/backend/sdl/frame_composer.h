#pragma once
// Keeps the last composed frame in a texture of the output's size and brings it up to date by
// redrawing only the parts of the tree that changed (see DamageTracker); when nothing changed,
// nothing is drawn and there is nothing to present. A new output size, lost render targets and a
// running scene effect redraw in full. Without render targets every frame is drawn in full, on
// the window itself.
#include "backend/sdl/damage_areas.h"
#include "backend/sdl/damage_tracker.h"
#include "backend/sdl/tree_renderer.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace sdlb {

class FrameComposer {
 public:
  FrameComposer(SDL_Renderer* renderer, TreeRenderer& tree);
  ~FrameComposer();
  FrameComposer(const FrameComposer&) = delete;
  FrameComposer& operator=(const FrameComposer&) = delete;

  // Brings the kept frame up to date with the tree; `full` redraws all of it. Returns whether any
  // pixel may have changed, i.e. whether the frame wants presenting.
  bool compose(const plat::Group& stage, int outW, int outH, bool full = false);
  // Copies the kept frame onto the renderer's default target (the window), ready to present.
  void show();
  // Waits until the sprite sheets being compared are read (see FrameDiffs).
  void finishReading() { damage_.finishReading(); }
  // The renderer lost its target textures: the kept frame went with them.
  void targetsLost() { lost_ = true; }

  struct Stats {
    std::uint64_t full = 0, partial = 0, skipped = 0;
  };
  const Stats& stats() const { return stats_; }
  // What the last compose redrew: the whole output after a full one, nothing after a skipped one.
  const std::vector<SDL_Rect>& lastAreas() const { return areas_.rects(); }

 private:
  bool keepFrame(int w, int h);

  SDL_Renderer* r_;
  TreeRenderer& tree_;
  DamageTracker damage_;
  DamageAreas areas_;
  SDL_Texture* frame_ = nullptr;
  int w_ = 0, h_ = 0;
  bool lost_ = false;
  bool direct_ = false;  // no render targets: the tree is drawn on the window every frame
  Stats stats_;
};

}  // namespace sdlb
