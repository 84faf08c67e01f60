/*
 * Fills a Look with the fields that an object's kind uses and leaves the rest at their defaults,
 * so unused fields compare equal. Groups and lines return early with their own placement; the
 * other kinds share a mapped box and then add their details in the switch.
 */
#include "render/tree/object_look.h"

#include "platform/display/shapes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace render {
namespace {

std::size_t hashOf(const std::string& s) { return std::hash<std::string>{}(s); }

}  // namespace

Look cachedGroupLook(const plat::Group& g, const plat::Transform& ct) {
  Look look;
  look.kind = plat::Kind::Group;
  look.children = {ct.sx, ct.sy, ct.tx, ct.ty};
  look.alpha = ct.alpha;
  // Stands for the group's contents, as its children are not visited here.
  look.revision = g.revision();
  return look;
}

Look lookOf(const plat::DisplayObject& o, const plat::Transform& t, double rootSy) {
  if (o.kind == plat::Kind::Group) {
    const auto& g = static_cast<const plat::Group&>(o);
    return cachedGroupLook(g, childTransform(g, t));
  }
  Look look;
  look.kind = o.kind;
  look.alpha = t.alpha * o.alpha;
  if (o.kind == plat::Kind::Line) {
    const auto& ln = static_cast<const plat::Line&>(o);
    look.stroke = strokeOf(ln, t);
    look.color = ln.stroke;
    return look;
  }
  bool fx = false, fy = false;
  const SDL_FRect d = mapBox(o.boundsInParent(), t, fx, fy);
  // Two mirrorings cancel out: a flipped box with a negative own scale comes out unmirrored.
  look.placed = {d.x, d.y, d.w, d.h, fx != (o.xScale < 0), fy != (o.yScale < 0)};
  switch (o.kind) {
    case plat::Kind::Image:
      look.name = hashOf(static_cast<const plat::Image&>(o).filePath);
      break;
    case plat::Kind::Sprite: {
      const auto& sp = static_cast<const plat::Sprite&>(o);
      // The frame's record names the sheet and the region drawn; a trimmed frame draws only there.
      const plat::Frame* f = sp.currentFrame();
      look.name = (sp.sheet ? hashOf(sp.sheet->filePath) : 0) ^ std::hash<const void*>{}(f);
      look.frame = sp.frame();
      // The record's offset in the sheet's vector is its index.
      look.frameIndex = f && sp.sheet ? static_cast<long>(f - sp.sheet->frames.data()) : -1;
      look.sheet = sp.sheet.get();
      break;
    }
    case plat::Kind::Text: {
      const auto& tx = static_cast<const plat::Text&>(o);
      look.name = hashOf(tx.text());
      // The same rounding as in ObjectPainter::text, so small scale changes that keep the raster
      // size leave this field alone: size 20 gives 30 at both 1.51 and 1.52.
      look.rasterPixels = std::lround(tx.fontSize() * std::max(std::abs(t.sy), rootSy));
      look.color = tx.color;
      break;
    }
    case plat::Kind::Rect:
      look.color = static_cast<const plat::Rect&>(o).fill;
      break;
    case plat::Kind::Circle:
      look.color = static_cast<const plat::Circle&>(o).fill;
      break;
    case plat::Kind::Group:
    case plat::Kind::Line:
      break;
  }
  return look;
}

}  // namespace render
