#pragma once
// Bytes held by the backend's caches, by kind, as the `memory` trace event reports them.
#include <cstddef>

namespace plat {

struct MemoryUse {
  std::size_t textures = 0;  // pictures uploaded for drawing
  std::size_t sounds = 0;    // decoded sound
  std::size_t layers = 0;    // pictures of cached groups and sibling layers
  std::size_t text = 0;      // rasterised words
};

}  // namespace plat
