#pragma once
// The sprite sheet images: every frame of each animation drawn into its grid cell or, for the
// packed sheets, into its frame table region (each region once, however many frames share it).
#include "images/canvas.h"
#include "images/frame_layout.h"
#include "images/sheet_list.h"

namespace assetgen {

// Both return false when the generator has no drawing for the sheet.
bool drawGridSheet(const GridSheet& sheet, Canvas& canvas);
bool drawPackedSheet(const PackedModule& module, const FrameTable& table, Canvas& canvas);

}  // namespace assetgen
