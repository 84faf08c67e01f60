#pragma once
// The display tree: groups own their children; everything else holds weak handles.
#include "platform/display/color.h"
#include "platform/display/events.h"
#include "platform/display/subscription.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace plat {

class Group;
class Stage;

enum class Kind { Group, Image, Sprite, Text, Rect, Line, Circle };
const char* kindName(Kind k);

// Axis-aligned rectangle.
struct Bounds {
  double left = 0, top = 0, right = 0, bottom = 0;
  double width() const { return right - left; }
  double height() const { return bottom - top; }
  bool contains(double x, double y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// Maps an object's local coordinates to the canvas: canvas = offset + scale * local.
struct Transform {
  double sx = 1, sy = 1, tx = 0, ty = 0;
  double alpha = 1;
  Transform then(double x, double y, double xs, double ys) const {
    return {sx * xs, sy * ys, tx + sx * x, ty + sy * y, alpha};
  }
  double mapX(double x) const { return tx + sx * x; }
  double mapY(double y) const { return ty + sy * y; }
};

using Listener = std::function<bool(const Event&)>;  // returns true when the event is handled

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
 public:
  using Ptr = std::shared_ptr<DisplayObject>;
  using Ref = std::weak_ptr<DisplayObject>;

  explicit DisplayObject(Kind k) : kind(k) {}
  virtual ~DisplayObject() = default;
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  const Kind kind;
  double x = 0, y = 0;
  double xScale = 1, yScale = 1;
  double alpha = 1;
  bool visible = true;
  double anchorX = 0.5, anchorY = 0.5;  // fraction of the own size that sits at (x, y)
  // Input reaches it even while a scene change holds input to the scenes: what a page answers
  // by design until its view goes.
  bool answersDuringChanges = false;

  // Fields of a page layer record.
  std::string name;

  // Own size, without scale.
  virtual double width() const { return 0; }
  virtual double height() const { return 0; }
  // Box of the object in its parent's coordinates (scale and anchor applied).
  virtual Bounds boundsInParent() const;

  Group* parent() const { return parent_; }
  // Detaches from the parent; destruction waits for the stage's next safe point.
  void removeSelf();
  void toFront();
  void toBack();

  // Listeners, called topmost first until one reports the event handled. A listener added with
  // addListener lives as long as the object; one added with subscribe as long as its subscription
  // (the object must be held by a shared pointer, as every display object is).
  int addListener(EventType type, Listener fn);
  Subscription subscribe(EventType type, Listener fn);
  void removeListener(EventType type, int id);
  bool hasListener(EventType type) const;
  bool dispatch(const Event& e);

  // Canvas transform of this object's local space (its parent chain applied).
  Transform worldTransform() const;
  // Box in canvas units.
  Bounds worldBounds() const;

 private:
  friend class Group;
  Group* parent_ = nullptr;
  struct Entry {
    int id;
    EventType type;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  int nextListenerId_ = 1;
};

class Group : public DisplayObject {
 public:
  Group() : DisplayObject(Kind::Group) {}
  // Children that outlive their group (held elsewhere) no longer point at it.
  ~Group() override;

  // With anchored children the group's position is the anchor point of its children's bounding box,
  // so children appear at their own coordinates when the group sits at the box's anchor.
  bool anchorChildren = false;
  // Finished content that the renderer may draw from a cached picture (see Renderer).
  bool cacheContent = false;
  // Content that takes no touches: hit testing passes over the whole group without looking inside.
  bool inert = false;

  void insert(const Ptr& child);               // on top
  void insert(std::size_t index, const Ptr& child);  // 0 = bottom
  void insertAtBottom(const Ptr& child) { insert(0, child); }
  // Takes a child out; returns it so that it can be inserted elsewhere.
  Ptr remove(DisplayObject* child);
  void clear();

  const std::vector<Ptr>& children() const { return children_; }
  std::size_t numChildren() const { return children_.size(); }
  int indexOf(const DisplayObject* child) const;

  // Named entries of a view (weak: the entry empties when the object goes).
  void setNamed(const std::string& key, const Ptr& obj) { named_[key] = obj; }
  Ptr named(const std::string& key) const;
  void unsetNamed(const std::string& key) { named_.erase(key); }
  const std::unordered_map<std::string, Ref>& namedEntries() const { return named_; }

  // Children's bounding box in the group's local (unanchored) coordinates.
  Bounds contentBounds() const;
  double width() const override { return contentBounds().width(); }
  double height() const override { return contentBounds().height(); }
  Bounds boundsInParent() const override;
  // Offset applied to children: zero for a plain group, minus the anchor point for anchored ones.
  void childOffset(double& dx, double& dy) const;

  // Bumped whenever the subtree changes shape, so caches know when to redraw.
  unsigned revision() const { return revision_; }
  void touchRevision();

 private:
  std::vector<Ptr> children_;
  std::unordered_map<std::string, Ref> named_;
  unsigned revision_ = 0;
};

using GroupPtr = std::shared_ptr<Group>;

template <class T>
std::shared_ptr<T> as(const DisplayObject::Ptr& p) {
  return std::dynamic_pointer_cast<T>(p);
}

}  // namespace plat
