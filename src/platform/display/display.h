#pragma once
// Makes display objects: images found through the assets folder, sheets, sprites and text in the
// system font.
#include "platform/core/clock.h"
#include "platform/display/shapes.h"
#include "platform/system/assets.h"

#include <memory>
#include <set>
#include <string>

namespace plat {

class Display {
 public:
  Display(const Clock& clock, Assets& assets, FontMetrics& font) : clock_(clock), assets_(assets), font_(font) {}

  std::shared_ptr<Group> newGroup() const { return std::make_shared<Group>(); }
  // A missing file gives an image that draws as a visible placeholder (and one console line).
  std::shared_ptr<Image> newImage(const std::string& assetPath, double w, double h) const;
  std::shared_ptr<Rect> newRect(double x, double y, double w, double h) const;
  std::shared_ptr<Line> newLine(double x1, double y1, double x2, double y2) const;
  std::shared_ptr<Circle> newCircle(double x, double y, double r) const;
  std::shared_ptr<Text> newText(const std::string& text, double x, double y, double size) const;
  // A sheet whose frames lie outside it, or whose picture is not the size the frames are cut at,
  // has no frames (its sprites draw as placeholders); the picture's size is logged once per file.
  SheetRef newImageSheet(const std::string& assetPath, std::vector<Frame> frames, int sheetW, int sheetH) const;
  // A sequence naming frames its sheet lacks is clamped to the sheet (logged once).
  std::shared_ptr<Sprite> newSprite(const SheetRef& sheet, Sequence seq) const;

  FontMetrics& font() const { return font_; }
  Assets& assets() const { return assets_; }

 private:
  const Clock& clock_;
  Assets& assets_;
  FontMetrics& font_;
  mutable std::set<std::string> reported_;
};

}  // namespace plat
