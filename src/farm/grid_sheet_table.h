#pragma once
// The uniform-grid sprite sheets of the sprites folder: cells of one frame size, numbered left to
// right along each row, then row by row downwards. The one table the pages and the asset
// generator both read; data only, so the generator needs nothing else from the book.
#include <array>
#include <string_view>

namespace farm {

struct GridSheet {
  std::string_view file;  // under "sprites/"
  int frameWidth, frameHeight;
  int frames;  // the sheet's own frame count
  int sheetWidth, sheetHeight;
  int cellsDrawn;  // frames plus any spare cell a sequence names
  std::string_view usedBy;
};

inline constexpr GridSheet kCowNewGrid{"cow_new.png", 600, 385, 5, 1200, 1155, 5, "the cow of the verse cow pages"};
// Declared with 10 frames, but the verse horse's sequence names an eleventh; the 2046 x 2000
// image has room for it, so the sheet is drawn and cut with that eleventh cell too.
inline constexpr GridSheet kHorseNewGrid{"horse_new.png", 682, 500, 10, 2046, 2000, 11,
                                         "the horse of the verse horse pages (its sequence names an eleventh cell)"};
inline constexpr GridSheet kPiggyBlinkingRightGrid{"Piggy_Blinking_right.png", 361, 284, 2, 722, 284, 2,
                                                   "the second pig of the verse pig pages"};
inline constexpr GridSheet kHorseGrid{"horse.png", 550, 400, 15, 2200, 1600, 15, "the horse of the genre home pages"};
inline constexpr GridSheet kCowGrid{"cow.png", 550, 400, 20, 2200, 2000, 20, "the cow of the genre home pages"};
inline constexpr GridSheet kFarmerBlinkIdleGrid{"Farmer_BlinkIdle.png", 550, 600, 10, 2200, 1800, 10,
                                                "the farmer on page_1 and page_4"};

inline constexpr std::array kGridSheets = {kCowNewGrid,  kHorseNewGrid, kPiggyBlinkingRightGrid,
                                           kHorseGrid,   kCowGrid,      kFarmerBlinkIdleGrid};

}  // namespace farm
