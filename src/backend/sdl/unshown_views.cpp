/*
 * Picks the existing scene views that have no parent and were not seen with one in an earlier
 * call.
 */
#include "backend/sdl/unshown_views.h"

namespace sdlb {

std::vector<plat::GroupPtr> UnshownViews::take(const plat::Director& director) {
  std::erase_if(shown_, [](const auto& kv) { return kv.second.expired(); });
  std::vector<plat::GroupPtr> out;
  for (const auto& name : director.sceneNames()) {
    plat::GroupPtr v = director.viewOf(name);
    if (!v) continue;
    if (v->parent()) {
      shown_[v.get()] = v;
      continue;
    }
    auto it = shown_.find(v.get());
    // Addresses can be reused, so the weak pointer must still lead to this view.
    if (it == shown_.end() || it->second.lock() != v) out.push_back(std::move(v));
  }
  return out;
}

}  // namespace sdlb
