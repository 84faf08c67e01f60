#include "platform/display/display.h"

#include "platform/core/log.h"
#include "platform/system/picture_size.h"

#include <algorithm>
#include <cstdlib>

namespace plat {

namespace {

// The frames are cut at the sheet's declared size, so the picture must have that size (twice it
// for an "@2" variant, give or take the pixel its halving rounds off). Anything else would cut
// frames from the wrong places or from outside the picture. Empty when it fits, else why not.
std::string pictureMismatch(const std::string& assetPath, const std::string& file, int sheetW, int sheetH) {
  const auto [w, h] = pictureSize(file);
  const int scale = file.ends_with(variantName(assetPath)) ? 2 : 1;
  if (std::abs(w - scale * sheetW) < scale && std::abs(h - scale * sheetH) < scale) return {};
  return "the picture is " + std::to_string(w) + "x" + std::to_string(h) + " but its frames need " +
         std::to_string(scale * sheetW) + "x" + std::to_string(scale * sheetH);
}

}  // namespace

std::shared_ptr<Image> Display::newImage(const std::string& assetPath, double w, double h) const {
  return std::make_shared<Image>(assetPath, assets_.image(assetPath), w, h);
}

std::shared_ptr<Rect> Display::newRect(double x, double y, double w, double h) const {
  auto r = std::make_shared<Rect>(w, h);
  r->x = x;
  r->y = y;
  return r;
}

std::shared_ptr<Line> Display::newLine(double x1, double y1, double x2, double y2) const {
  return std::make_shared<Line>(x1, y1, x2, y2);
}

std::shared_ptr<Circle> Display::newCircle(double x, double y, double r) const {
  auto c = std::make_shared<Circle>(r);
  c->x = x;
  c->y = y;
  return c;
}

std::shared_ptr<Text> Display::newText(const std::string& text, double x, double y, double size) const {
  auto t = std::make_shared<Text>(font_, text, size);
  t->x = x;
  t->y = y;
  return t;
}

SheetRef Display::newImageSheet(const std::string& assetPath, std::vector<Frame> frames, int sheetW, int sheetH) const {
  auto s = std::make_shared<ImageSheet>();
  s->assetPath = assetPath;
  s->filePath = assets_.image(assetPath);
  s->sheetContentWidth = sheetW;
  s->sheetContentHeight = sheetH;
  // A missing picture is reported by the assets lookup, and draws as a placeholder anyway.
  if (!frames.empty() && !s->filePath.empty()) {
    if (const std::string why = pictureMismatch(assetPath, s->filePath, sheetW, sheetH); !why.empty()) {
      if (reported_.insert(assetPath).second) log("sheet " + assetPath + ": " + why + "; the sheet is not used");
      return s;
    }
  }
  for (auto& f : frames) {
    if (f.x < 0 || f.y < 0 || f.width <= 0 || f.height <= 0 || f.x + f.width > sheetW || f.y + f.height > sheetH) {
      log("sheet " + assetPath + ": a frame lies outside the sheet; the sheet is not used");
      s->frames.clear();
      return s;
    }
    s->frames.push_back(f);
  }
  return s;
}

std::shared_ptr<Sprite> Display::newSprite(const SheetRef& sheet, Sequence seq) const {
  const int n = sheet ? static_cast<int>(sheet->frames.size()) : 0;
  bool clamped = false;
  for (int& f : seq.frames) {
    const int c = n > 0 ? std::clamp(f, 1, n) : f;
    clamped |= c != f;
    f = c;
  }
  if (clamped) log("sprite " + (sheet ? sheet->assetPath : std::string("?")) + ": sequence names frames the sheet lacks");
  if (seq.frames.empty() && n > 0) seq = Sequence::range(1, n, seq.timeMs, seq.loopCount);
  return std::make_shared<Sprite>(clock_, sheet, std::move(seq));
}

}  // namespace plat
