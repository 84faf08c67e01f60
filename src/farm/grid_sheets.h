#pragma once
// The uniform-grid sprite sheets: cells of one frame size, numbered left to right along each row,
// then row by row downwards.
#include "platform/display/display.h"

#include <functional>
#include <string_view>

namespace book {

struct GridSheet {
  std::string_view file;  // under "sprites/"
  int frameWidth, frameHeight;
  int frames;
  int sheetContentWidth, sheetContentHeight;
};

inline constexpr GridSheet kCowNewGrid{"cow_new.png", 600, 385, 5, 1200, 1155};
// Declared with 10 frames, but the verse horse's sequence names an eleventh; the 2046 x 2000
// image has room for it, so horseAnim cuts the sheet with that eleventh cell too.
inline constexpr GridSheet kHorseNewGrid{"horse_new.png", 682, 500, 10, 2046, 2000};
inline constexpr GridSheet kPiggyBlinkingRightGrid{"Piggy_Blinking_right.png", 361, 284, 2, 722, 284};
inline constexpr GridSheet kHorseGrid{"horse.png", 550, 400, 15, 2200, 1600};
inline constexpr GridSheet kCowGrid{"cow.png", 550, 400, 20, 2200, 2000};
inline constexpr GridSheet kFarmerBlinkIdleGrid{"Farmer_BlinkIdle.png", 550, 600, 10, 2200, 1800};

// The image sheet "sprites/<file>" cut into `frames` cells (0: the grid's own count).
plat::SheetRef gridSheet(const plat::Display& display, const GridSheet& grid, int frames = 0);
// The same, in the form sprite layer specs take.
std::function<plat::SheetRef(const plat::Display&)> gridSheetFn(const GridSheet& grid, int frames = 0);

}  // namespace book
