#pragma once
// Finds the parts of the output whose pixels may differ from the last frame by comparing the
// display tree with what it was then: the old and the new box of every drawn object whose look
// changed, that came or that went, and the whole of a group whose children changed order. A
// group drawn from a picture of its own (cacheContent) counts as one object that changes with
// its revision and placement, as the renderer redraws it. A sprite that only shows another frame
// changes where the two frames differ, once its sheet has been compared (see FrameDiffs).
#include "render/tree/damage_areas.h"
#include "render/tree/frame_diff.h"
#include "render/tree/object_look.h"
#include "render/pictures/texture_cache.h"
#include "platform/display/object.h"
#include "platform/display/shapes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace render {

class DamageTracker {
 public:
  // The texture a sprite was last drawn from (nullptr when none).
  using TextureOf = std::function<const Texture*(const plat::DisplayObject&)>;

  // Walks the tree as it will be drawn on outW x outH pixels and adds to `out` what changed since
  // the last call. The first call finds everything new.
  void update(const plat::Group& stage, int outW, int outH, DamageAreas& out, const TextureOf& textureOf = {});
  std::size_t tracked() const { return objects_.size(); }
  void finishReading() { diffs_.finishReading(); }
  // Sprite sheets are read by `reader` (by default worker threads).
  void setPictureReader(std::shared_ptr<PictureReader> reader) { diffs_.setReader(std::move(reader)); }

 private:
  struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    void unite(const Box& b);
  };
  struct Seen {
    const plat::Group* parent = nullptr;
    Look look;
    Box box;
    std::uint64_t walk = 0;
  };
  struct GroupSeen {
    std::vector<const plat::DisplayObject*> order;  // drawn children, bottom first
    Box box;                                        // all they cover
    std::uint64_t walk = 0;
  };

  Box walkGroup(const plat::Group& g, const plat::Transform& ct);
  Box child(const plat::DisplayObject::Ptr& c, const plat::Group& parent, const plat::Transform& t);
  bool cachedGroup(const plat::Group& g, const plat::Group& parent, const plat::Transform& ct, Box& box);
  // The pixels an object drawn so may touch.
  static Box boxOf(const plat::DisplayObject& o, const Look& look);
  void note(const plat::DisplayObject* o, const plat::Group& parent, const Look& look, const Box& box);
  // For a sprite whose frame alone changed: the part of its box that differs, when known.
  bool framePart(const plat::Sprite& sp, const Look& before, const Look& now, Box& part);
  void damage(const Box& b);
  static Box pixels(double x0, double y0, double x1, double y1);
  static bool reordered(const std::vector<const plat::DisplayObject*>& before,
                        const std::vector<const plat::DisplayObject*>& now);

  DamageAreas* out_ = nullptr;
  const TextureOf* textureOf_ = nullptr;
  FrameDiffs diffs_;
  double rootSy_ = 1;
  std::uint64_t walk_ = 0;
  std::unordered_map<const plat::DisplayObject*, Seen> objects_;
  std::unordered_map<const plat::Group*, GroupSeen> groups_;
};

}  // namespace render
