#pragma once
// The scene views to preload: those made but never shown yet (a page's preloaded successor).
// A view that has been on the stage and left it is a hidden scene: it holds no pictures until it
// comes back.
#include "platform/scene/director.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace sdlb {

class UnshownViews {
 public:
  // The views of existing scenes that have never had a parent; notes the ones that have now.
  std::vector<plat::GroupPtr> take(const plat::Director& director);

 private:
  std::unordered_map<const plat::Group*, std::weak_ptr<const plat::Group>> shown_;
};

}  // namespace sdlb
