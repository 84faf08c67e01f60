#pragma once
// Where each frame of a packed sprite sheet lies: its region in the sheet image and, for trimmed
// frames, where that region sits inside the untrimmed frame.
#include "images/sheet_list.h"
#include "platform/display/sprite_sheet.h"

#include <string>
#include <vector>

namespace assetgen {

using Frame = plat::Frame;

inline bool sameRegion(const Frame& a, const Frame& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

struct FrameTable {
  std::vector<Frame> frames;        // frame 1 first
  std::vector<std::string> names;   // names[i] is the name of frame i + 1
  int sheetWidth = 0;
  int sheetHeight = 0;
};

// The frame table of a packed module, laid out for the artwork this generator draws.
FrameTable frameTable(const PackedModule& module);

// The table as the sprites/<Module>.json data file.
std::string frameTableJson(const FrameTable& table);

}  // namespace assetgen
