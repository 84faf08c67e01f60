#pragma once
// Draws one display object of each kind onto the draw target: pictures copied from their
// textures, words from their rasters, shapes as filled geometry, and a marked box where a
// picture is missing.
#include "render/pictures/texture_cache.h"
#include "render/text/text_cache.h"
#include "render/text/ttf_font.h"
#include "render/tree/draw_target.h"
#include "platform/display/object.h"
#include "platform/display/shapes.h"

#include <SDL.h>

#include <set>
#include <string>
#include <vector>

namespace render {

class ObjectPainter {
 public:
  ObjectPainter(DrawTarget& target, TtfFont& font);

  // `dst`: the object's box on the target; flips: whether it comes out mirrored; `a`: its alpha.
  void image(const Texture* tex, const SDL_FRect& dst, bool flipH, bool flipV, double a);
  void sprite(const plat::Sprite& sp, const Texture* tex, const SDL_FRect& dst, bool flipH, bool flipV, double a);
  // `t`: the parent's transform, whose scale the words are rasterised at.
  void text(const plat::Text& tx, const plat::Transform& t, const SDL_FRect& dst, bool flipH, bool flipV, double a);
  void rect(const plat::Color& c, const SDL_FRect& dst, double a);
  void line(const plat::Line& ln, const plat::Transform& t, double a);
  void ellipse(const plat::Color& c, const SDL_FRect& box, double a);
  // Where the picture named `what` cannot be read.
  void placeholder(const std::string& what, const SDL_FRect& dst, double a);

  const TextCache& words() const { return words_; }
  void endFrame() { words_.endFrame(); }

 private:
  DrawTarget& target_;
  SDL_Renderer* r_;
  TextCache words_;
  std::set<std::string> reported_;  // placeholders logged
  std::vector<SDL_Vertex> verts_;
  std::vector<int> indices_;
};

}  // namespace render
