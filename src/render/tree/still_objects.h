#pragma once
// Which objects have stood still long enough to join a sibling layer: visible pictures and groups
// drawn from pictures of their own whose look (see Look, in their parent's coordinates) has not
// changed for a few frames. Each change counts, so that a layer knows its members changed.
#include "render/tree/lifetimes.h"
#include "render/tree/object_look.h"
#include "platform/display/object.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace render {

class StillObjects {
 public:
  // Unchanged this long, a sibling may join a layer.
  static constexpr std::uint64_t kSettleFrames = 10;

  // Notes how `o` looks in frame `frame` and tells whether it may join a layer. `ahead`: its tree
  // is not on the screen yet, and what it shows from the start counts as still at once (an effect
  // moves the page as a whole, so it may come in from layers built ahead).
  bool settled(const plat::DisplayObject::Ptr& o, std::uint64_t frame, bool ahead);
  // Counts the changes of an object `settled` has seen.
  std::uint64_t version(const plat::DisplayObject* o) { return seen_[o].version; }
  // Whether an object turns still in frame `frame`.
  bool settling(std::uint64_t frame) const;
  void letGo(const Lifetimes& lives);

 private:
  struct Seen {
    std::weak_ptr<const plat::DisplayObject> obj;
    Look look;
    std::uint64_t version = 0;    // counts its changes
    std::uint64_t changedAt = 0;  // frame of the last change
    std::uint64_t seenAt = 0;
  };
  std::unordered_map<const plat::DisplayObject*, Seen> seen_;
};

}  // namespace render
