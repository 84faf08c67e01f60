/*
 * Walks a display tree for pictures whose bindings do not serve them and hands the list to the
 * texture cache, either to wait for or to load in the background. Both ways share collect, which
 * gathers requests and remembers cached groups that added none. The upload budget and the textures
 * held for the draw last one frame: endFrame resets both, so it belongs after the draw has bound
 * what prefetch read.
 */
#include "render/pictures/picture_fetch.h"

#include "render/tree/tree_geometry.h"

#include <algorithm>

namespace render {

PictureFetch::PictureFetch(TextureCache& textures, const PictureBindings& bindings)
    : textures_(textures), bindings_(bindings) {}

// The inner min keeps the unsigned budget from wrapping below zero if the cache reports more than
// it was given; the budget then stays at 0 until endFrame.
void PictureFetch::upload() { uploadLeft_ -= std::min(uploadLeft_, textures_.collect(uploadLeft_)); }

void PictureFetch::endFrame() {
  read_.clear();
  uploadLeft_ = kUploadBytesPerFrame;
}

void PictureFetch::letGo() {
  // Until this runs, the expired check in collect keeps a new group at a dead one's address from
  // passing for it.
  std::erase_if(collected_, [](const auto& kv) { return kv.second.obj.expired(); });
}

void PictureFetch::prefetch(const plat::Group& tree, const plat::Transform& t, const Scope& scope) {
  std::vector<TextureCache::Request> missing;
  collect(tree, t, scope, missing);
  if (!missing.empty()) read_ = textures_.prefetch(missing);
}

bool PictureFetch::startLoading(const plat::Group& tree, const plat::Transform& t, const Scope& scope, bool soon) {
  std::vector<TextureCache::Request> missing;
  collect(tree, t, scope, missing);
  if (!missing.empty()) textures_.startLoading(missing, soon);
  // False even though the reads have just been started: the caller asks again later to learn that
  // nothing is lacking any more.
  return missing.empty();
}

void PictureFetch::collect(const plat::Group& g, const plat::Transform& t, const Scope& scope,
                           std::vector<TextureCache::Request>& out) {
  for (const auto& c : g.children()) {
    if (c->kind == plat::Kind::Group) {
      const auto& child = static_cast<const plat::Group&>(*c);
      // Skipped: a tree coming in, which is read ahead, and finished content that is looked
      // through once per change rather than every frame (thousands of strokes), once it lacks
      // no picture.
      if (&child == scope.skip) continue;
      if (child.cacheContent) {
        auto it = collected_.find(&child);
        if (it != collected_.end() && !it->second.obj.expired() && it->second.revision == child.revision()) continue;
      }
      // Comparing list lengths shows whether this subtree added a request: 3 before and 3 after
      // records its revision, 3 and then 5 leaves it to be walked again.
      const std::size_t before = out.size();
      collect(child, childTransform(child, t), scope, out);
      if (child.cacheContent && out.size() == before) collected_[&child] = {c, child.revision()};
      continue;
    }
    PictureRequest want;
    if (!pictureOf(*c, t, scope.rootSx, scope.rootSy, want)) continue;
    if (bindings_.lacks(*c, want)) out.push_back(std::move(want));
  }
}

}  // namespace render
