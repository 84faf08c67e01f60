/*
 * Climbs from an object to its topmost parent and compares that with the stage set.
 */
#include "render/tree/lifetimes.h"

namespace render {

bool Lifetimes::onStage(const std::weak_ptr<const plat::DisplayObject>& obj) const {
  auto o = obj.lock();
  if (!o || !stage_) return false;
  const plat::DisplayObject* p = o.get();
  while (p->parent()) p = p->parent();
  return p == stage_;
}

}  // namespace render
