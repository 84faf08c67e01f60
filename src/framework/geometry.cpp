/*
 * Shifts objects by fractions of their sizes: one onto an anchor point, or a group onto the middle
 * of its children's box.
 */
#include "framework/geometry.h"

#include <algorithm>

namespace framework {

void repositionAnchor(plat::DisplayObject& obj, double ax, double ay, LayerRecord& record) {
  if (ax == 0.5 && ay == 0.5) return;
  // With width 200, x 100 and ax 0, x becomes 100 + 200 * -0.5 = 0.
  obj.x += obj.width() * (ax - 0.5);
  obj.y += obj.height() * (ay - 0.5);
  record.builtX = obj.x;
  record.builtY = obj.y;
}

void recentre(plat::Group& group) {
  bool first = true;
  double minLeft = 0, minTop = 0;
  for (const auto& c : group.children()) {
    // Each child is taken to be anchored at its centre.
    const double left = c->x - 0.5 * c->width() * c->xScale;
    const double top = c->y - 0.5 * c->height() * c->yScale;
    minLeft = first ? left : std::min(minLeft, left);
    minTop = first ? top : std::min(minTop, top);
    first = false;
  }
  // A group without children is left untouched.
  if (first) return;
  group.anchorChildren = true;
  group.x = minLeft + 0.5 * group.width() * group.xScale;
  group.y = minTop + 0.5 * group.height() * group.yScale;
}

}  // namespace framework
