#pragma once
// The uniform-grid sprite sheets cut into image sheets for sprite layers.
#include "farm/grid_sheet_table.h"
#include "platform/display/display.h"

#include <functional>

namespace farm {

// The image sheet "sprites/<file>" cut into `frames` cells (0: the grid's own count).
plat::SheetRef gridSheet(const plat::Display& display, const GridSheet& grid, int frames = 0);
// The same, in the form sprite layer specs take.
std::function<plat::SheetRef(const plat::Display&)> gridSheetFn(const GridSheet& grid, int frames = 0);

}  // namespace farm
