#pragma once
// How one walk of the display tree treats what it meets, handed down from a group to its
// children.

namespace render {

// The layers of a tree not shown yet are built a part at a time (see TreeRenderer::preload).
struct LayerBudget {
  double pixels = 0;  // pixels the layers built ahead may still take in this call
  bool done = true;   // every layer built ahead holds all its members
};

struct Walk {
  bool draw = true;     // false: pictures are bound and layers kept, but nothing is drawn
  bool mayRead = true;  // false: pictures not read yet are not waited for (preloading, a tree coming in)
  bool inLayer = false;  // drawing members onto a sibling layer: no layers or group pictures of their own
  LayerBudget* ahead = nullptr;  // building the layers of a tree not on the screen yet
};

}  // namespace render
