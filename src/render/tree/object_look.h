#pragma once
// Everything that decides how an object is drawn, worked out one way for the damage tracker
// (which compares it frame to frame on the output) and for the renderer's sibling layers (which
// wait for it to hold still in its parent's coordinates).
#include "render/tree/tree_geometry.h"
#include "platform/display/color.h"
#include "platform/display/object.h"

#include <SDL.h>

#include <cstddef>

namespace render {

struct Look {
  // Where it lands in pixels, and whether it comes out mirrored (its own scale's sign included).
  struct Placed {
    float x = 0, y = 0, w = 0, h = 0;
    bool flipX = false, flipY = false;
    SDL_FRect rect() const { return {x, y, w, h}; }
    bool operator==(const Placed&) const = default;
  };
  // Where a group drawn from a picture of its own puts its children.
  struct Children {
    double sx = 0, sy = 0, tx = 0, ty = 0;
    bool operator==(const Children&) const = default;
  };

  plat::Kind kind = plat::Kind::Group;
  Placed placed;            // all but lines and groups
  Stroke stroke;            // a line
  Children children;        // a group drawn from its own picture
  unsigned revision = 0;    // that group's
  double alpha = 0;         // with its parents'
  std::size_t name = 0;     // hash of its file, of its sheet and frame record, or of its text
  plat::Color color{0, 0, 0};  // a shape's fill, a line's stroke, a text's colour
  int frame = 0;            // a sprite's frame number,
  long frameIndex = -1;     // the index of its frame record in the sheet (-1: none),
  const void* sheet = nullptr;  // and its sheet
  long rasterPixels = 0;    // the size a text is rasterised at
  // Every field, without branching: most looks compared are the same (objects holding still).
  bool operator==(const Look& o) const {
    return (int{kind == o.kind} & int{placed == o.placed} & int{stroke == o.stroke} & int{children == o.children} &
            int{revision == o.revision} & int{alpha == o.alpha} & int{name == o.name} & int{color == o.color} &
            int{frame == o.frame} & int{frameIndex == o.frameIndex} & int{sheet == o.sheet} &
            int{rasterPixels == o.rasterPixels}) != 0;
  }
};

// How `o` is drawn at its parent's transform `t` on an output whose canvas scale is `rootSy`
// (words are rasterised at least at that scale). A group counts as drawn from its own picture.
Look lookOf(const plat::DisplayObject& o, const plat::Transform& t, double rootSy);
// The same for a group drawn from its own picture, given its children's transform.
Look cachedGroupLook(const plat::Group& g, const plat::Transform& childT);

}  // namespace render
