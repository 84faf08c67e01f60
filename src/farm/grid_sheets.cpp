/*
 * Turns a row of the grid table into an image sheet, either at once or through a callable run
 * later with a display.
 */
#include "farm/grid_sheets.h"

namespace farm {

plat::SheetRef gridSheet(const plat::Display& display, const GridSheet& grid, int frames) {
  // Zero or less means the table's count, so the eleventh horse_new cell needs an explicit 11.
  const int count = frames > 0 ? frames : grid.frames;
  return display.newImageSheet(
      "sprites/" + std::string(grid.file),
      plat::gridFrames(grid.frameWidth, grid.frameHeight, count, grid.sheetWidth, grid.sheetHeight),
      grid.sheetWidth, grid.sheetHeight);
}

std::function<plat::SheetRef(const plat::Display&)> gridSheetFn(const GridSheet& grid, int frames) {
  return [grid, frames](const plat::Display& display) { return gridSheet(display, grid, frames); };
}

}  // namespace farm
