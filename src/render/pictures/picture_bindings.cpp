/*
 * Keeps, per display object, the texture chosen for it and the size it was asked at, and turns to
 * the texture cache only when that entry no longer serves. One test, needsLoad, stands behind both
 * bind and lacks, so what lacks reports is what a waiting bind would fetch. Entries are keyed by
 * raw address; the weak pointer inside tells a dead object's entry from a new object at the same
 * address. Nothing but letGo removes entries, so it has to be called now and then.
 */
#include "render/pictures/picture_bindings.h"

#include "platform/core/log.h"
#include "platform/display/shapes.h"

#include <algorithm>

namespace render {

// The 1.3 margin keeps a slowly growing object from reloading at every step: asked at 100, it is
// served up to 130 and reloaded from 131, unless the texture already has the file's full size.
bool PictureBindings::needsLoad(const Binding& b, const PictureRequest& want) {
  if (b.obj.expired() || b.file != want.file) return true;
  if (!b.tex) return b.wantW == 0;  // a failed read is not retried every frame
  // Re-upload only when the object grew well past its texture (and the file has more pixels).
  return (want.w > b.wantW * 13 / 10 || want.h > b.wantH * 13 / 10) &&
         (b.tex->w < b.tex->fileW || b.tex->h < b.tex->fileH);
}

const Texture* PictureBindings::bind(const plat::DisplayObject::Ptr& o, const PictureRequest& want, bool wait,
                                     std::uint64_t frame) {
  if (!wait) {
    // Take only what the workers have finished; never wait for a file.
    auto it = bindings_.find(o.get());
    if (it != bindings_.end() && !needsLoad(it->second, want)) {
      it->second.used = frame;
      return it->second.tex.get();
    }
    TextureRef t = textures_.peek(want.file, want.w, want.h);
    // A miss stores no binding: one with a null texture would be taken for a failed read and not
    // tried again.
    if (!t) return nullptr;
    bindings_[o.get()] = Binding{o, want.file, want.w, want.h, t, frame};
    return t.get();
  }
  Binding& b = bindings_[o.get()];
  b.used = frame;
  if (needsLoad(b, want)) {
    const bool fresh = b.obj.expired() || b.file != want.file;
    b.obj = o;
    b.file = want.file;
    // For the same object and file the wanted size only grows, so growth in one dimension does not
    // shrink the other. A fresh entry drops the old size, which belonged to another object or
    // picture.
    b.wantW = std::max(want.w, fresh ? 0 : b.wantW);
    b.wantH = std::max(want.h, fresh ? 0 : b.wantH);
    b.tex = textures_.get(want.file, b.wantW, b.wantH);
    if (!b.tex && unreadable_.insert(want.file).second) plat::log("renderer: cannot read picture " + want.file);
    if (b.tex && o->kind == plat::Kind::Image && static_cast<const plat::Image&>(*o).recurring)
      recurring_[b.file] = b.tex;
  }
  return b.tex.get();
}

const Texture* PictureBindings::bound(const plat::DisplayObject& o) const {
  auto it = bindings_.find(&o);
  return it == bindings_.end() || it->second.obj.expired() ? nullptr : it->second.tex.get();
}

bool PictureBindings::lacks(const plat::DisplayObject& o, const PictureRequest& want) const {
  auto it = bindings_.find(&o);
  return it == bindings_.end() || needsLoad(it->second, want);
}

void PictureBindings::letGo(const Lifetimes& lives) {
  std::erase_if(bindings_, [&](const auto& kv) { return lives.gone(kv.second.obj, kv.second.used); });
}

}  // namespace render
