#pragma once
// Frame tables of the packed sprite sheets, read from the data files "sprites/<Module>.json":
//   {"frames":[{x,y,width,height[,sourceX,sourceY,sourceWidth,sourceHeight]}, ...],
//    "sheetContentWidth":W, "sheetContentHeight":H, "frameIndex":{"name":n, ...}}
// Frame 1 is the first entry. A frame with the four source fields is trimmed: its region sits at
// (sourceX, sourceY) inside a sourceWidth x sourceHeight frame.
#include "platform/display/display.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {
class SceneManager;
}  // namespace shell

namespace farm {

struct FrameTable {
  std::vector<plat::Frame> frames;
  int sheetContentWidth = 0, sheetContentHeight = 0;
  std::map<std::string, int> frameIndex;
  bool empty() const { return frames.empty(); }
};

// Reads a frame table. Invalid JSON, a missing or mistyped field, a region that is empty or lies
// outside the sheet, a region outside its untrimmed frame, or an index naming a frame the table
// lacks rejects the whole table: nothing is returned and `error` says why.
std::optional<FrameTable> parseFrameTable(std::string_view text, std::string* error = nullptr);

// Makes the image sheet of a file cut by a frame table (an empty table gives a sheet without
// frames, which draws as a placeholder).
plat::SheetRef sheetOfTable(const plat::Display& display, const std::string& imageFile, const FrameTable& table);

// One frame-table module: its table, read once on first use from "sprites/<name>.json".
class FrameTableModule {
 public:
  FrameTableModule(const shell::SceneManager& scenes, std::string name);

  const std::string& name() const { return name_; }
  // "sprites/<name>.png", the image file used with the table.
  std::string imageFile() const;
  // The table; empty (no frames) when its file is missing or was rejected (one console line).
  const FrameTable& getSheet() const;
  // The frame number of a named frame, or nothing for a name the table does not hold.
  std::optional<int> getFrameIndex(const std::string& frameName) const;
  // The image sheet of imageFile() with this table, made once and shared by every sprite.
  plat::SheetRef imageSheet() const;
  // The same, in the form sprite layer specs take.
  std::function<plat::SheetRef(const plat::Display&)> sheetFn() const;

 private:
  const shell::SceneManager& scenes_;
  std::string name_;
  mutable std::optional<FrameTable> table_;
  mutable plat::SheetRef sheet_;
};

// The frame-table modules the pages read, one set per book: scenes.sharedModule<FrameTables>().
struct FrameTables {
  explicit FrameTables(const shell::SceneManager& scenes);
  FrameTableModule farmerQuarterView, farmerWithBucket, pigBlinking, sheep, chickWalk;
};

}  // namespace farm
