/*
 * Turns a display tree into a list of the picture files it draws and the pixel size each is wanted
 * at. The walk carries the accumulated transform down through the groups, and pictureOf makes one
 * object and that transform into a request. Sizes are wishes that may exceed the file's own, and a
 * file used by two objects is listed twice.
 */
#include "render/pictures/picture_request.h"

#include "render/tree/canvas_fit.h"
#include "render/tree/tree_geometry.h"
#include "platform/display/shapes.h"

#include <algorithm>
#include <cmath>

namespace render {
namespace {

void collect(const plat::Group& g, const plat::Transform& t, double rootSx, double rootSy,
             std::vector<PictureRequest>& out) {
  for (const auto& c : g.children()) {
    if (c->kind == plat::Kind::Group) {
      const auto& child = static_cast<const plat::Group&>(*c);
      collect(child, childTransform(child, t), rootSx, rootSy, out);
      continue;
    }
    PictureRequest want;
    if (pictureOf(*c, t, rootSx, rootSy, want)) out.push_back(std::move(want));
  }
}

}  // namespace

bool pictureOf(const plat::DisplayObject& o, const plat::Transform& t, double rootSx, double rootSy,
               PictureRequest& out) {
  // Absolute values, because a mirrored object has a negative scale. The root scale is a floor: on
  // a canvas at 1.5, an object shrunk to 0.2 is still asked for at 1.5 rather than 0.3, so growing
  // back to full size asks for no more pixels.
  const double px = std::max(std::abs(t.sx * o.xScale), rootSx);
  const double py = std::max(std::abs(t.sy * o.yScale), rootSy);
  double w = 0, h = 0;
  if (o.kind == plat::Kind::Image) {
    const auto& im = static_cast<const plat::Image&>(o);
    out.file = im.filePath;
    w = im.w * px;
    h = im.h * py;
  } else if (o.kind == plat::Kind::Sprite) {
    const auto& sp = static_cast<const plat::Sprite&>(o);
    if (!sp.sheet) return false;
    out.file = sp.sheet->filePath;
    // Without a stated content size the sheet is asked for whole (the file's own size caps it).
    w = (sp.sheet->sheetContentWidth > 0 ? sp.sheet->sheetContentWidth : 1e6) * px;
    h = (sp.sheet->sheetContentHeight > 0 ? sp.sheet->sheetContentHeight : 1e6) * py;
  } else {
    return false;
  }
  // Clamping before the cast keeps a huge size from overflowing the int, and a scale of 0 still
  // asks for 1 pixel. Rounding goes up: 100 wide at 1.234 asks for 124.
  out.w = static_cast<int>(std::ceil(std::clamp(w, 1.0, 1e6)));
  out.h = static_cast<int>(std::ceil(std::clamp(h, 1.0, 1e6)));
  // The size is filled in even when the path is empty, so `out` counts only when this returns
  // true.
  return !out.file.empty();
}

std::vector<PictureRequest> picturesOf(const plat::Group& tree, int outW, int outH) {
  const CanvasFit fit = fitCanvas(outW, outH);
  std::vector<PictureRequest> out;
  collect(tree, fit.transform(), fit.scale, fit.scale, out);
  return out;
}

}  // namespace render
