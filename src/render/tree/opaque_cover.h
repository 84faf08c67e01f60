#pragma once
// What opaque pictures cover, so that what lies beneath them need not be drawn: where an opaque
// picture at full alpha surely fills the target, whether one fills the whole output, and which
// of a group's children hides the ones before it.
#include "render/pictures/picture_bindings.h"
#include "render/tree/draw_target.h"
#include "platform/display/object.h"

#include <SDL.h>

#include <array>
#include <cstddef>

namespace render {

class OpaqueCover {
 public:
  explicit OpaqueCover(const PictureBindings& bindings) : bindings_(bindings) {}
  // The box of a w x h target (the output, or a layer) that an opaque picture surely fills when
  // `o` is drawn there: an opaque image at full alpha, or the largest one in a group at full alpha
  // (down `levels` groups). A tree coming in (`comingIn`) is drawn from what is read so far, and
  // covers nothing.
  bool opaqueBox(const plat::DisplayObject& o, const plat::Transform& t, int levels, int w, int h,
                 const plat::Group* comingIn, plat::Bounds& out) const;
  // Whether child k is an opaque picture at full alpha covering the whole `shown` part of the
  // target.
  bool overScreen(const plat::Group& parent, const plat::Transform& t, std::size_t k, const SDL_Rect& shown) const;

  // The last child of `g` whose opaque picture meets the area being drawn on `target`, so the
  // children before it need drawing only where it leaves the area bare: up to four rectangles of
  // whole pixels that tile the rest (`bare`; none when it covers all); 0 if there is none.
  struct BarePieces {
    std::array<SDL_Rect, 4> rects{};
    std::size_t count = 0;
  };
  std::size_t coveredBelow(const plat::Group& g, const plat::Transform& t, const DrawTarget& target,
                           const plat::Group* comingIn, BarePieces& bare) const;

 private:
  const PictureBindings& bindings_;
};

// Narrows what is drawn (the target's area and the renderer's clip) to one bare piece beneath a
// cover at a time, and puts it back as it was.
class BareClip {
 public:
  // `covered`: there is a cover; without one the clip is neither read nor changed.
  BareClip(DrawTarget& target, bool covered);
  void narrow(const SDL_Rect& piece);
  void restore();

 private:
  DrawTarget& target_;
  const SDL_FRect area_;
  SDL_Rect clip_{};
  bool clipped_ = false;
};

}  // namespace render
