#pragma once
// The sprite sheets of the sprites folder: uniform grids and packed sheets with a frame table
// module each. Shared by the generator and the asset tests.
#include "farm/grid_sheet_table.h"

#include <array>
#include <string_view>

namespace assetgen {

// The grid sheets are the book's own table.
using farm::GridSheet;
using farm::kGridSheets;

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
