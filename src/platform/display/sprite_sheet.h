#pragma once
// Image sheets: frame tables of trimmed frames, or uniform grids; and frame sequences.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plat {

// One frame: its region in the sheet and, when trimmed, where that region lies in the full frame.
struct Frame {
  int x = 0, y = 0, width = 0, height = 0;
  bool trimmed = false;
  int sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
  int fullWidth() const { return trimmed ? sourceWidth : width; }
  int fullHeight() const { return trimmed ? sourceHeight : height; }
};

struct ImageSheet {
  std::string assetPath;  // as named, e.g. "sprites/cow.png"
  std::string filePath;   // resolved file, empty when missing
  std::vector<Frame> frames;
  int sheetContentWidth = 0, sheetContentHeight = 0;
  bool valid() const { return !frames.empty(); }
};
using SheetRef = std::shared_ptr<const ImageSheet>;

// Cells of frameWidth x frameHeight numbered left to right, then row by row downwards.
std::vector<Frame> gridFrames(int frameWidth, int frameHeight, int count, int sheetWidth, int sheetHeight);

// Frame numbers (1-based) shown in equal shares of timeMs; loops 0 = for ever.
struct Sequence {
  std::vector<int> frames;
  double timeMs = 1000;
  int loopCount = 0;
  static Sequence range(int first, int last, double timeMs, int loops = 0);
};

}  // namespace plat
