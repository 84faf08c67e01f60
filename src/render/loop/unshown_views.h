#pragma once
// The scene views to preload: those made but never shown yet while the page shown now was shown
// (its preloaded successor). A view that has been on the stage and left it is a hidden scene: it
// holds no pictures until it comes back; so does a successor made for a page since left, until
// that page is shown again.
#include "platform/scene/director.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace render {

class UnshownViews {
 public:
  // The views of existing scenes that have never had a parent and were first seen while the
  // current scene was shown; notes the ones that have had a parent now.
  std::vector<plat::GroupPtr> take(const plat::Director& director);

 private:
  std::unordered_map<const plat::Group*, std::weak_ptr<const plat::Group>> shown_;
  struct Made {
    std::weak_ptr<const plat::Group> view;
    std::string during;  // the scene shown when it was first seen
  };
  std::unordered_map<const plat::Group*, Made> made_;
};

}  // namespace render
