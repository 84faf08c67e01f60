#pragma once
// The sprite sheets of the sprites folder: uniform grids (described where they are used) and
// packed sheets with a frame table module each. Shared by the generator and the asset tests.
#include <array>
#include <string_view>

namespace assetgen {

struct GridSheet {
  std::string_view file;  // under sprites/
  int frameWidth;
  int frameHeight;
  int frames;
  int sheetWidth;
  int sheetHeight;
  int cellsDrawn;  // frames plus any spare cell a sequence may name
  std::string_view usedBy;
};

inline constexpr std::array kGridSheets = {
    GridSheet{"cow_new.png", 600, 385, 5, 1200, 1155, 5, "the cow of the verse cow pages"},
    GridSheet{"horse_new.png", 682, 500, 10, 2046, 2000, 11,
              "the horse of the verse horse pages (its sequence names an eleventh cell)"},
    GridSheet{"Piggy_Blinking_right.png", 361, 284, 2, 722, 284, 2, "the second pig of the verse pig pages"},
    GridSheet{"horse.png", 550, 400, 15, 2200, 1600, 15, "the horse of the genre home pages"},
    GridSheet{"cow.png", 550, 400, 20, 2200, 2000, 20, "the cow of the genre home pages"},
    GridSheet{"Farmer_BlinkIdle.png", 550, 600, 10, 2200, 1800, 10, "the farmer on page_1 and page_4"},
};

struct PackedModule {
  std::string_view name;  // module name; the table is sprites/<name>.json, the image sprites/<name>.png
  bool hasImage;          // two modules are frame tables without a sheet image
  int frames;
  int sheetWidth;
  int sheetHeight;
  int sourceWidth;  // untrimmed frame
  int sourceHeight;
  std::string_view stem;  // frame names: stem + "0001", ...
  std::string_view usedBy;
};

inline constexpr std::array kPackedModules = {
    PackedModule{"CloudsFloat", false, 39, 1986, 1133, 550, 400, "Clouds", "no page"},
    PackedModule{"FarmerQTRview", true, 12, 1322, 1994, 550, 500, "Farmer_qtrView", "the farmer on page_3"},
    PackedModule{"Farmer_IdleSheet", false, 11, 1989, 1006, 550, 600, "Farmer_IdleBlink", "no page"},
    PackedModule{"Farmer_wBucket", true, 12, 1136, 2014, 550, 600, "Farmer_Bucket", "the farmer on page_2"},
    PackedModule{"Piggy_Blinking", true, 20, 722, 284, 1146, 833, "Piggy_IdleBlink",
                 "the pig of the verse pig pages and of the genre home pages"},
    PackedModule{"SheepSheet", true, 24, 907, 867, 550, 400, "Sheep_anime", "the lamb of the genre home pages"},
    PackedModule{"dddd", true, 35, 477, 483, 550, 400, "ChickyWalk", "the walking chicks"},
};

}  // namespace assetgen
