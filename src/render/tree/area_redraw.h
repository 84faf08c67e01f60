#pragma once
// Redraws only some areas of a kept frame, leaving its other pixels as they are. A sibling layer
// that forms, grows or goes meanwhile shows its members from a picture whose pixels may round
// differently, so the area it covers ("relaid") is drawn again, until the frame ends as a full
// draw would leave it. Where clipping a stretched copy would move its samples (SDL's software
// renderer rounds the clipped source to whole pixels), each area is drawn on a scratch target,
// stretched copies unclipped, and copied from there.
#include "render/tree/damage_areas.h"
#include "render/tree/draw_target.h"

#include <SDL.h>

#include <functional>
#include <vector>

namespace render {

class AreaRedraw {
 public:
  explicit AreaRedraw(DrawTarget& target) : target_(target) {}
  ~AreaRedraw();
  AreaRedraw(const AreaRedraw&) = delete;
  AreaRedraw& operator=(const AreaRedraw&) = delete;

  // A walk of the output starts: nothing is relaid yet.
  void begin();
  // Draws `areas` of the output with `walk` (a walk of the tree that draws what meets the draw
  // target's area). With no areas, walks once drawing nothing and draws what layers settling in it
  // relaid. Nothing is drawn outside `within` (the art area: the frame around it stays). Returns
  // whether any pixel was drawn.
  bool draw(std::vector<SDL_Rect> areas, const SDL_Rect& within, const std::function<void()>& walk);
  // A box of the output (given in the parent's coordinates) whose layer changed while drawing.
  void relaid(const plat::Bounds& localBox, const plat::Transform& t);

 private:
  void drawArea(const SDL_Rect& area, const std::function<void()>& walk);
  bool keepScratch();

  DrawTarget& target_;
  DamageAreas relaid_;
  SDL_Texture* scratch_ = nullptr;
  int scratchW_ = 0, scratchH_ = 0;
};

}  // namespace render
