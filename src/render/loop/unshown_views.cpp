/*
 * Picks the views to preload by remembering which have been seen with a parent and which scene was
 * current when each other one was first seen.
 */
#include "render/loop/unshown_views.h"

namespace render {

std::vector<plat::GroupPtr> UnshownViews::take(const plat::Director& director) {
  std::erase_if(shown_, [](const auto& kv) { return kv.second.expired(); });
  std::erase_if(made_, [](const auto& kv) { return kv.second.view.expired(); });
  std::vector<plat::GroupPtr> out;
  for (const auto& name : director.sceneNames()) {
    plat::GroupPtr v = director.viewOf(name);
    if (!v) continue;
    if (v->parent()) {
      shown_[v.get()] = v;
      continue;
    }
    // Comparing the locked pointer confirms the same object, not just the same address.
    if (auto it = shown_.find(v.get()); it != shown_.end() && it->second.lock() == v) continue;
    Made& m = made_[v.get()];
    if (m.view.lock() != v) m = {v, director.current()};
    if (m.during == director.current()) out.push_back(std::move(v));
  }
  return out;
}

}  // namespace render
