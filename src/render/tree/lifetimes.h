#pragma once
// The renderer's frame count, and when what it holds for an object (pictures, layers) may go:
// once the object is dead, or once it was neither drawn nor preloaded for a while and hangs on no
// stage being drawn (partial frames skip what the damage misses, so "not drawn lately" alone does
// not mean hidden).
#include "platform/display/object.h"

#include <cstdint>
#include <memory>

namespace render {

class Lifetimes {
 public:
  std::uint64_t frame() const { return frame_; }
  void nextFrame() { ++frame_; }
  void setStage(const plat::Group* stage) { stage_ = stage; }
  // Draws an object may miss before its pictures go.
  void setKeepFrames(std::uint64_t frames) { keepFrames_ = frames; }
  // Whether what `obj` holds, last used in frame `used`, goes now.
  bool gone(const std::weak_ptr<const plat::DisplayObject>& obj, std::uint64_t used) const {
    return obj.expired() || (used + keepFrames_ < frame_ && !onStage(obj));
  }

 private:
  bool onStage(const std::weak_ptr<const plat::DisplayObject>& obj) const;

  std::uint64_t frame_ = 0;
  // Longer than the desktop loop's preload interval: hidden scenes hold none.
  std::uint64_t keepFrames_ = 30;
  const plat::Group* stage_ = nullptr;  // the tree last drawn
};

}  // namespace render
