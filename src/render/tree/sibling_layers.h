#pragma once
// Consecutive siblings that have not changed for a while (a page's still scenery, finished
// strokes) share one layer picture: drawn once, then copied each frame. Siblings settling at its
// end are drawn onto it without redrawing the others, so the cost stays flat however many there
// are. Pictures and cached groups take part (see StillObjects); anything else ends a run.
#include "render/tree/area_redraw.h"
#include "render/tree/draw_target.h"
#include "render/tree/group_pictures.h"
#include "render/tree/lifetimes.h"
#include "render/tree/opaque_cover.h"
#include "render/tree/still_objects.h"
#include "render/tree/tree_walk.h"
#include "platform/display/object.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace render {

class SiblingLayers {
 public:
  using DrawMember = std::function<void(const plat::DisplayObject::Ptr&, const plat::Transform&, const Walk&)>;
  // `drawMember` draws a member onto its layer.
  SiblingLayers(DrawTarget& target, StillObjects& still, const OpaqueCover& cover, GroupPictures& groups,
                AreaRedraw& areas, DrawMember drawMember);
  ~SiblingLayers();
  SiblingLayers(const SiblingLayers&) = delete;
  SiblingLayers& operator=(const SiblingLayers&) = delete;

  // Whether the still children from..to of `parent` (at `t`) are worth a layer.
  bool worth(const plat::Group& parent, const plat::Transform& t, std::size_t from, std::size_t to) const;
  // Draws those children as the parent's run number `run`, from its layer, drawing onto it first
  // what it lacks (within the budget when building ahead). False when they cannot have a layer.
  bool draw(const plat::Group& parent, const plat::Transform& t, std::size_t from, std::size_t to, std::size_t run,
            const Walk& walk, std::uint64_t frame);
  // The parent's runs from number `runs` on are gone.
  void trim(const plat::Group& parent, const plat::Transform& t, std::size_t runs);

  void letGo(const Lifetimes& lives);
  void releaseAll();
  void targetsLost();
  std::size_t bytes() const;
  std::uint64_t redraws() const { return redraws_; }  // layers drawn afresh
  std::uint64_t appends() const { return appends_; }  // layers extended by newly settled members only

 private:
  struct Member {
    const plat::DisplayObject* obj;
    std::uint64_t version;
    bool operator==(const Member&) const = default;
  };
  struct Layer {
    std::vector<Member> members;
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    double ppx = 0, ppy = 0;
    plat::Bounds rect;  // parent-local area the picture covers
    bool lost = false;
    // Parent-local box of what its members drew (the rest is transparent, and is not copied).
    plat::Bounds ink{1, 1, 0, 0};
    SDL_Rect opaque{};  // pixels of the picture an opaque member fills (the largest one)
  };
  struct ParentLayers {
    std::weak_ptr<const plat::DisplayObject> parent;
    std::vector<Layer> runs;  // in the order the runs stand among the children
    std::uint64_t used = 0;
  };
  void free(Layer& l);
  // Starts the layer afresh for these members, sized to hold them and the screen; false if it cannot.
  bool restart(Layer& L, const plat::Group& parent, const plat::Transform& t, std::size_t from, std::size_t to,
               bool exact);
  // Notes the part of the layer a member just drawn onto it fills with an opaque picture.
  void noteOpaque(Layer& l, const plat::DisplayObject& member, const plat::Transform& inner) const;
  // Copies the part of the layer its members drew.
  void show(const Layer& L, const plat::Transform& t);

  DrawTarget& target_;
  StillObjects& still_;
  const OpaqueCover& cover_;
  GroupPictures& groups_;
  AreaRedraw& areas_;
  DrawMember drawMember_;
  std::unordered_map<const plat::Group*, ParentLayers> layers_;
  std::uint64_t redraws_ = 0, appends_ = 0;
};

}  // namespace render
