#pragma once
// Where a picture has any ink: which blocks of 8 x 8 of its pixels hold a pixel that is not fully
// transparent. A sprite sheet's frames are cells much larger than the animal in them (a fifth of
// the cell on the farm's sheets); a draw copies only the part of a cell that has ink, and what it
// leaves out is pixels that would blend to nothing.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace render {

class InkMap {
 public:
  InkMap() = default;  // no map: every pixel counts as ink
  // The map of a 32-bit surface with alpha; without alpha, no map.
  static InkMap of(SDL_Surface* pixels);

  bool mapped() const { return w_ > 0; }
  // The part of `region` (picture pixels) a copy needs: its inked blocks' box, one pixel wider on
  // each side so that filtering at the edge samples only transparent pixels beyond it, within
  // `region`. Empty (w = 0) when the region has no ink; `region` itself without a map.
  SDL_Rect within(const SDL_Rect& region) const;

 private:
  static constexpr int kBlock = 8;
  int w_ = 0, h_ = 0;    // picture pixels
  int cols_ = 0;
  std::vector<std::uint8_t> blocks_;  // 1 where a block has ink, row by row
};

}  // namespace render
