#include "render/pictures/ink_map.h"

#include <gtest/gtest.h>

namespace {

// A 40 x 24 picture, transparent but for one faint pixel at (10, 5) and one at (39, 23).
SDL_Surface* twoDots() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 24, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 100, 50, 0));  // colour without alpha is no ink
  const SDL_Rect a{10, 5, 1, 1}, b{39, 23, 1, 1};
  SDL_FillRect(s, &a, SDL_MapRGBA(s->format, 0, 0, 0, 1));
  SDL_FillRect(s, &b, SDL_MapRGBA(s->format, 0, 0, 0, 255));
  return s;
}

bool same(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

TEST(InkMap, ARegionShrinksToItsInkedBlocksAndAPixelAround) {
  SDL_Surface* s = twoDots();
  const render::InkMap ink = render::InkMap::of(s);
  SDL_FreeSurface(s);
  ASSERT_TRUE(ink.mapped());
  struct Case {
    SDL_Rect region, expected;
  };
  const Case cases[] = {
      {{0, 0, 24, 16}, {7, 0, 10, 9}},     // block 8..16 x 0..8, a pixel wider where there is room
      {{9, 0, 3, 3}, {9, 0, 3, 3}},        // inside an inked block: all of it
      {{20, 0, 10, 16}, {20, 0, 0, 0}},    // no ink: nothing to copy
      {{0, 0, 40, 24}, {7, 0, 33, 24}},    // both dots: the box of both blocks, within the picture
      {{30, 10, 30, 30}, {31, 15, 9, 9}},  // reaching past the picture: clipped to it
  };
  for (const auto& c : cases) {
    const SDL_Rect got = ink.within(c.region);
    if (c.expected.w == 0)
      EXPECT_LE(got.w, 0) << c.region.x << "," << c.region.y;
    else
      EXPECT_TRUE(same(got, c.expected)) << c.region.x << "," << c.region.y << " -> " << got.x << "," << got.y << " "
                                         << got.w << "x" << got.h;
  }
}

TEST(InkMap, APictureWithoutAlphaHasNoMapAndCopiesWhole) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGB888);
  const render::InkMap ink = render::InkMap::of(s);
  SDL_FreeSurface(s);
  EXPECT_FALSE(ink.mapped());
  EXPECT_TRUE(same(ink.within({3, 4, 5, 6}), {3, 4, 5, 6}));
}

}  // namespace
