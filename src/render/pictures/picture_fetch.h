#pragma once
// Gets the pictures a tree lacks read: all at once before a draw binds them, or on worker threads
// ahead of the tree's first frame (a preloaded scene), then uploaded within a budget a frame so
// that reading ahead never costs a frame much.
#include "render/pictures/picture_bindings.h"
#include "render/pictures/texture_cache.h"
#include "platform/display/object.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace render {

class PictureFetch {
 public:
  PictureFetch(TextureCache& textures, const PictureBindings& bindings);

  // What a walk looks for pictures at: the canvas scale on the output (pictures are never asked
  // for below it), and a tree it skips (one coming in, whose pictures are read ahead).
  struct Scope {
    double rootSx = 1, rootSy = 1;
    const plat::Group* skip = nullptr;
  };

  // Uploads pictures read ahead, within what is left of this frame's budget.
  void upload();
  // Reads every picture the tree drawn at `t` lacks, several files at once, and returns when they
  // are read; they are held until `endFrame`, so that the draw binds them.
  void prefetch(const plat::Group& tree, const plat::Transform& t, const Scope& scope);
  // Starts reading what the tree lacks on worker threads (more of them when it is wanted `soon`)
  // and returns at once; true when it lacks nothing.
  bool startLoading(const plat::Group& tree, const plat::Transform& t, const Scope& scope, bool soon);
  // A frame was drawn or skipped: the budget starts afresh.
  void endFrame();
  // Forgets groups that died.
  void letGo();

 private:
  void collect(const plat::Group& g, const plat::Transform& t, const Scope& scope,
               std::vector<TextureCache::Request>& out);

  // Picture bytes uploaded a frame while reading ahead: about a window-sized texture's, a few
  // milliseconds of a software driver's time.
  static constexpr std::size_t kUploadBytesPerFrame = 4u << 20;

  TextureCache& textures_;
  const PictureBindings& bindings_;
  std::size_t uploadLeft_ = kUploadBytesPerFrame;
  std::vector<TextureRef> read_;  // read for this draw, not bound yet
  struct Collected {
    std::weak_ptr<const plat::DisplayObject> obj;
    unsigned revision = 0;
  };
  std::unordered_map<const plat::Group*, Collected> collected_;  // cached groups that lack no picture
};

}  // namespace render
