/*
 * Makes the image sheet for one farmer; the sheet's pixel size goes to both the frame grid and the
 * sheet, so the two must change together.
 */
#include "singalong/farmer_sheets.h"

namespace book {

plat::SheetRef farmerSheet(const plat::Display& display, FarmerSheet which) {
  switch (which) {
    case FarmerSheet::WithBucket:
      return display.newImageSheet("sprites/Farmer_wBucket.png", plat::gridFrames(550, 600, 12, 1136, 2014), 1136, 2014);
    case FarmerSheet::QuarterView:
      return display.newImageSheet("sprites/FarmerQTRview.png", plat::gridFrames(550, 500, 12, 1322, 1994), 1322, 1994);
    case FarmerSheet::BlinkIdle:
      // 2200 / 550 gives 4 columns and 1800 / 600 gives 3 rows: 12 cells for 10 frames.
      return display.newImageSheet("sprites/Farmer_BlinkIdle.png", plat::gridFrames(550, 600, 10, 2200, 1800), 2200, 1800);
  }
  return nullptr;
}

}  // namespace book
