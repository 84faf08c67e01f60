#include "render/tree/lifetimes.h"

namespace render {

bool Lifetimes::onStage(const std::weak_ptr<const plat::DisplayObject>& obj) const {
  auto o = obj.lock();
  if (!o || !stage_) return false;
  const plat::DisplayObject* p = o.get();
  while (p->parent()) p = p->parent();
  return p == stage_;
}

bool Lifetimes::gone(const std::weak_ptr<const plat::DisplayObject>& obj, std::uint64_t used) const {
  return obj.expired() || (used + keepFrames_ < frame_ && !onStage(obj));
}

}  // namespace render
