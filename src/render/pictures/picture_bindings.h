#pragma once
// Which texture each image and sprite is drawn from. A binding holds its texture while the object
// is drawn or preloaded now and then (see Lifetimes); pictures of recurring images (added anew by
// page after page) stay once read, by file, at the size last drawn.
#include "render/pictures/picture_request.h"
#include "render/pictures/texture_cache.h"
#include "render/tree/lifetimes.h"
#include "platform/display/object.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

namespace render {

class PictureBindings {
 public:
  explicit PictureBindings(TextureCache& textures) : textures_(textures) {}

  // The texture `o` is drawn from when it wants `want`, in frame `frame`; nullptr when there is
  // none. With `wait`, a missing picture is read now; without, only one already read is bound.
  const Texture* bind(const plat::DisplayObject::Ptr& o, const PictureRequest& want, bool wait, std::uint64_t frame);
  // The texture an image or sprite was last drawn from; nullptr when none.
  const Texture* bound(const plat::DisplayObject& o) const;
  // Whether binding `o` to `want` would need a picture read.
  bool lacks(const plat::DisplayObject& o, const PictureRequest& want) const;
  // Drops the bindings of objects that are gone.
  void letGo(const Lifetimes& lives);
  std::size_t size() const { return bindings_.size(); }

 private:
  struct Binding {
    std::weak_ptr<const plat::DisplayObject> obj;
    std::string file;
    int wantW = 0, wantH = 0;
    TextureRef tex;
    std::uint64_t used = 0;  // frame it was last drawn or preloaded
  };
  static bool needsLoad(const Binding& b, const PictureRequest& want);

  TextureCache& textures_;
  std::unordered_map<const plat::DisplayObject*, Binding> bindings_;
  std::unordered_map<std::string, TextureRef> recurring_;
  std::set<std::string> unreadable_;  // reported once each
};

}  // namespace render
