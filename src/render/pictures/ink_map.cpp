/*
 * Scans a surface once into a coarse grid of inked blocks, then answers rectangle queries from
 * that grid alone, without going back to the pixels. The grid is a snapshot, so pixels changed
 * after the scan go unnoticed. A surface that cannot be mapped yields the default object, whose
 * zero width makes queries hand the region back unchanged.
 */
#include "render/pictures/ink_map.h"

#include <algorithm>

namespace render {

InkMap InkMap::of(SDL_Surface* s) {
  InkMap m;
  if (!s || s->format->BytesPerPixel != 4 || !s->format->Amask || s->w <= 0 || s->h <= 0) return m;
  m.w_ = s->w;
  m.h_ = s->h;
  // Rounded up so that a partial block at the edge gets its own column: 20 pixels across make 3.
  m.cols_ = (s->w + kBlock - 1) / kBlock;
  const int rows = (s->h + kBlock - 1) / kBlock;
  m.blocks_.assign(static_cast<std::size_t>(m.cols_) * static_cast<std::size_t>(rows), 0);
  const Uint32 alpha = s->format->Amask;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * s->pitch);
    std::uint8_t* blocks = &m.blocks_[static_cast<std::size_t>(y / kBlock) * static_cast<std::size_t>(m.cols_)];
    for (int x = 0; x < s->w; ++x)
      if (row[x] & alpha) {
        blocks[x / kBlock] = 1;
        // From x = 10 this gives 15, and the loop's increment then lands on 16, the next block's
        // first pixel.
        x = (x / kBlock + 1) * kBlock - 1;  // the rest of the block's row need not be looked at
      }
  }
  return m;
}

SDL_Rect InkMap::within(const SDL_Rect& region) const {
  if (!mapped()) return region;
  const int x0 = std::max(region.x, 0), y0 = std::max(region.y, 0);
  const int x1 = std::min(region.x + region.w, w_), y1 = std::min(region.y + region.h, h_);
  if (x1 <= x0 || y1 <= y0) return {region.x, region.y, 0, 0};
  // x1 and y1 are exclusive, hence the minus one: a region ending at 16 stays out of block 2.
  const int c0 = x0 / kBlock, c1 = (x1 - 1) / kBlock, r0 = y0 / kBlock, r1 = (y1 - 1) / kBlock;
  // The bounds start inverted, so the first inked block sets all four, and bounds still inverted
  // after the loop mean no ink.
  int inkC0 = c1 + 1, inkC1 = c0 - 1, inkR0 = r1 + 1, inkR1 = r0 - 1;
  for (int r = r0; r <= r1; ++r) {
    const std::uint8_t* row = &blocks_[static_cast<std::size_t>(r) * static_cast<std::size_t>(cols_)];
    for (int c = c0; c <= c1; ++c)
      if (row[c]) {
        inkC0 = std::min(inkC0, c);
        inkC1 = std::max(inkC1, c);
        inkR0 = std::min(inkR0, r);
        inkR1 = r;
      }
  }
  if (inkC1 < inkC0) return {region.x, region.y, 0, 0};
  // Inked columns 1 to 2 cover pixels 8 to 23; with the margin the box runs from 7 up to, not
  // including, 25, then is cut to the region.
  const int ix0 = std::max(x0, inkC0 * kBlock - 1), iy0 = std::max(y0, inkR0 * kBlock - 1);
  const int ix1 = std::min(x1, (inkC1 + 1) * kBlock + 1), iy1 = std::min(y1, (inkR1 + 1) * kBlock + 1);
  return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

}  // namespace render
