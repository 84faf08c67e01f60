/*
 * Tracks when each image or cached group last changed its look, keyed by address, and reports it
 * still once enough frames have passed.
 */
#include "render/tree/still_objects.h"

#include <algorithm>

namespace render {

bool StillObjects::settled(const plat::DisplayObject::Ptr& o, std::uint64_t frame, bool ahead) {
  if (!o->visible || o->alpha <= 0) return false;
  const bool cached = o->kind == plat::Kind::Group && static_cast<const plat::Group&>(*o).cacheContent;
  if (o->kind != plat::Kind::Image && !cached) return false;
  // In the parent's own coordinates: a layer moves with its parent.
  const Look look = lookOf(*o, plat::Transform{}, 1);
  Seen& s = seen_[o.get()];
  s.seenAt = frame;
  // An expired entry means a new object at a reused address; its version counts on, so it differs
  // from the old object's.
  const bool fresh = s.obj.expired();
  if (fresh || !(s.look == look)) {
    s.obj = o;
    s.look = look;
    ++s.version;
    const bool atOnce = fresh && ahead;
    // Backdated so the next frames pass too: first seen in frame 100, it counts as changed in 90.
    s.changedAt = atOnce ? frame - kSettleFrames : frame;
    return atOnce;
  }
  return frame - s.changedAt >= kSettleFrames;
}

bool StillObjects::settling(std::uint64_t frame) const {
  return std::any_of(seen_.begin(), seen_.end(),
                     [&](const auto& kv) { return kv.second.changedAt + kSettleFrames == frame; });
}

void StillObjects::letGo(const Lifetimes& lives) {
  std::erase_if(seen_, [&](const auto& kv) { return lives.gone(kv.second.obj, kv.second.seenAt); });
}

}  // namespace render
