#pragma once
// Keeps the last composed frame and brings it up to date by redrawing only the parts of the tree
// that changed (see DamageTracker); when nothing changed, nothing is drawn and there is nothing
// to present. The frame is kept in the window's back buffer where presenting leaves that intact
// (found out by a probe: software OpenGL and surfaces do), else in a texture of the output's
// size that is copied to the window for each present. A new output size, lost render targets and
// a running scene effect redraw in full. Without render targets every frame is drawn in full.
#include "render/tree/damage_areas.h"
#include "render/tree/damage_tracker.h"
#include "render/tree/tree_renderer.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace render {

class FrameComposer {
 public:
  enum class Keep {
    Probe,    // the back buffer when presenting keeps it, else a texture
    Texture,  // always a texture
  };
  FrameComposer(SDL_Renderer* renderer, TreeRenderer& tree, Keep keep = Keep::Probe);
  ~FrameComposer();
  FrameComposer(const FrameComposer&) = delete;
  FrameComposer& operator=(const FrameComposer&) = delete;

  // Brings the kept frame up to date with the tree; `full` redraws all of it. Returns whether any
  // pixel may have changed, i.e. whether the frame wants presenting.
  bool compose(const plat::Group& stage, int outW, int outH, bool full = false);
  // Puts the kept frame on the renderer's default target (the window), ready to present.
  void show();
  // Waits until the sprite sheets being compared are read (see FrameDiffs).
  void finishReading() { damage_.finishReading(); }
  // The renderer lost its target textures: the kept frame went with them.
  void targetsLost() { lost_ = true; }

  bool keepsBackBuffer() const { return where_ == Where::Window; }
  struct Stats {
    std::uint64_t full = 0, partial = 0, skipped = 0;
  };
  const Stats& stats() const { return stats_; }
  // What the last compose redrew: the whole output after a full one, nothing after a skipped one.
  const std::vector<SDL_Rect>& lastAreas() const { return areas_.rects(); }

 private:
  enum class Where { Window, Texture, Nowhere };
  bool backBufferSurvivesPresent();
  bool keepFrame(int w, int h);  // true when the kept frame is new (nothing kept yet)

  SDL_Renderer* r_;
  TreeRenderer& tree_;
  DamageTracker damage_;
  DamageAreas areas_;
  Where where_ = Where::Nowhere;
  SDL_Texture* frame_ = nullptr;
  int w_ = 0, h_ = 0;
  SDL_Rect art_{};  // the art area of the kept frame
  bool lost_ = false;
  Stats stats_;
};

}  // namespace render
