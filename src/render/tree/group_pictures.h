#pragma once
// Groups drawn from a picture of their own (cacheContent): their children are drawn into it once
// per change of the group's revision or pixel scale, and the picture is copied each frame.
#include "render/tree/draw_target.h"
#include "render/tree/lifetimes.h"
#include "platform/display/object.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

namespace render {

class GroupPictures {
 public:
  explicit GroupPictures(DrawTarget& target) : target_(target) {}
  ~GroupPictures();
  GroupPictures(const GroupPictures&) = delete;
  GroupPictures& operator=(const GroupPictures&) = delete;

  // Draws `g` (held by `self`), whose children's transform is `childT`, from its picture, drawing
  // the picture afresh with `drawChildren` (at the transform given) when it is stale. False when
  // it cannot have one (too large, no texture): then its children are drawn one by one.
  using DrawChildren = std::function<void(const plat::Transform&)>;
  bool draw(const plat::Group& g, const plat::DisplayObject::Ptr& self, const plat::Transform& childT,
            std::uint64_t frame, const DrawChildren& drawChildren);
  // Frees the picture of a group (one drawn onto a layer needs none of its own).
  void drop(const plat::DisplayObject* g);
  void letGo(const Lifetimes& lives);
  void releaseAll();
  void targetsLost();
  std::size_t bytes() const;

 private:
  struct CachedGroup {
    std::weak_ptr<const plat::DisplayObject> obj;
    SDL_Texture* tex = nullptr;
    unsigned revision = 0;
    bool lost = false;
    int w = 0, h = 0;
    double ppx = 0, ppy = 0;
    std::uint64_t used = 0;
  };

  DrawTarget& target_;
  std::unordered_map<const plat::DisplayObject*, CachedGroup> cached_;
};

}  // namespace render
