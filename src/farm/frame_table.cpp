/*
 * Loads a sprite sheet's frame table and image on first use and keeps both in the module, so the
 * sprites built from it share one sheet. A sprite spec takes sheetFn(), which leads to
 * imageSheet() and from there to getSheet(), where the file is read and parsed.
 */
#include "farm/frame_table.h"

#include "platform/core/log.h"
#include "platform/system/files.h"
#include "shell/scene_manager.h"

namespace farm {

plat::SheetRef sheetOfTable(const plat::Display& display, const std::string& imageFile, const FrameTable& table) {
  return display.newImageSheet(imageFile, table.frames, table.sheetContentWidth, table.sheetContentHeight);
}

FrameTableModule::FrameTableModule(const shell::SceneManager& scenes, std::string name) : scenes_(scenes), name_(std::move(name)) {}

std::string FrameTableModule::imageFile() const { return "sprites/" + name_ + ".png"; }

const FrameTable& FrameTableModule::getSheet() const {
  if (table_) return *table_;
  // The empty table is stored before the file is tried, so a failure is remembered too: later
  // calls return it without reading or logging again.
  table_.emplace();
  const std::string asset = "sprites/" + name_ + ".json";
  const std::string path = scenes_.engine.assets.file(asset);
  if (path.empty()) return *table_;  // the missing file is reported by the assets lookup
  auto text = plat::readFile(path);
  // Stands when the file gives no text; a parse that fails replaces it with its own reason.
  std::string error = "cannot be read";
  auto parsed = text ? parseFrameTable(*text, &error) : std::nullopt;
  if (parsed) *table_ = std::move(*parsed);
  else plat::log("frame table " + asset + " rejected (" + error + "); its sprites show a placeholder");
  return *table_;
}

std::optional<int> FrameTableModule::getFrameIndex(const std::string& frameName) const {
  // May be the call that first loads the table; a rejected table has no names, so every lookup
  // then finds nothing.
  const auto& index = getSheet().frameIndex;
  auto it = index.find(frameName);
  if (it == index.end()) return std::nullopt;
  return it->second;
}

plat::SheetRef FrameTableModule::imageSheet() const {
  if (!sheet_) sheet_ = sheetOfTable(scenes_.engine.display, imageFile(), getSheet());
  return sheet_;
}

std::function<plat::SheetRef(const plat::Display&)> FrameTableModule::sheetFn() const {
  // The function captures this module, so the module must outlive every spec that holds it.
  return [this](const plat::Display&) { return imageSheet(); };
}

// The strings are file stems, not member names: chickWalk reads "sprites/dddd.json" and
// "sprites/dddd.png".
FrameTables::FrameTables(const shell::SceneManager& scenes)
    : farmerQuarterView(scenes, "FarmerQTRview"),
      farmerWithBucket(scenes, "Farmer_wBucket"),
      pigBlinking(scenes, "Piggy_Blinking"),
      sheep(scenes, "SheepSheet"),
      chickWalk(scenes, "dddd") {}

}  // namespace farm
