/*
 * Keeps the display tree consistent: a group owns its children through shared pointers, and a
 * child points back with a raw parent pointer that insert, remove, clear and the group's
 * destructor keep in step. Objects dropped by removeSelf or clear go into a shared queue, which
 * holds them until flushReleased runs. Positions are worked out on demand by walking the parent
 * chain, while changes to a group's child list raise revision counters up to the root. Events go
 * to copies of an object's listeners.
 */
#include "platform/display/object.h"
#include "platform/core/log.h"

#include "platform/display/release_queue.h"

#include <algorithm>
#include <vector>

namespace plat {

namespace {
std::vector<std::shared_ptr<DisplayObject>>& released() {
  static std::vector<std::shared_ptr<DisplayObject>> r;
  return r;
}
}  // namespace

void deferRelease(std::shared_ptr<DisplayObject> obj) {
  if (obj) released().push_back(std::move(obj));
}

void flushReleased() {
  // Destroying an object may release more (its children's handlers); loop until empty.
  while (!released().empty()) {
    // The batch is destroyed from its own vector, so destructors that queue more objects append to
    // an empty one and never disturb the vector being cleared.
    auto batch = std::move(released());
    released().clear();
    batch.clear();
  }
}

const char* kindName(Kind k) {
  switch (k) {
    case Kind::Group: return "group";
    case Kind::Image: return "image";
    case Kind::Sprite: return "sprite";
    case Kind::Text: return "text";
    case Kind::Rect: return "rect";
    case Kind::Line: return "line";
    case Kind::Circle: return "circle";
  }
  return "?";
}

const char* phaseName(TouchPhase p) {
  switch (p) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Ended: return "ended";
    case TouchPhase::Cancelled: return "cancelled";
  }
  return "?";
}

// The scale's sign is dropped, so a mirrored object keeps left <= right: width 100, xScale -2 and
// anchor 0.5 at x = 300 give 200 to 400.
Bounds DisplayObject::boundsInParent() const {
  const double w = width() * std::abs(xScale), h = height() * std::abs(yScale);
  const double left = x - anchorX * w, top = y - anchorY * h;
  return {left, top, left + w, top + h};
}

void DisplayObject::removeSelf() {
  if (parent_) deferRelease(parent_->remove(this));
}

void DisplayObject::toFront() {
  if (!parent_) return;
  Group* p = parent_;
  // self holds the object while no group owns it; remove also clears parent_, hence the saved p.
  auto self = p->remove(this);
  p->insert(self);
}

void DisplayObject::toBack() {
  if (!parent_) return;
  Group* p = parent_;
  auto self = p->remove(this);
  p->insert(0, self);
}

int DisplayObject::addListener(EventType type, Listener fn) {
  const int id = nextListenerId_++;
  listeners_.push_back({id, type, std::move(fn)});
  return id;
}

void DisplayObject::removeListener(EventType type, int id) {
  std::erase_if(listeners_, [&](const Entry& e) { return e.type == type && e.id == id; });
}

Subscription DisplayObject::subscribe(EventType type, Listener fn) {
  return Subscription(weak_from_this(), type, addListener(type, std::move(fn)));
}

bool DisplayObject::hasListener(EventType type) const {
  return std::any_of(listeners_.begin(), listeners_.end(), [&](const Entry& e) { return e.type == type; });
}

bool DisplayObject::dispatch(const Event& e) {
  // Keep the object alive and iterate over a copy: a listener may remove itself or the object.
  auto keep = weak_from_this().lock();
  std::vector<Listener> fns;
  for (const auto& l : listeners_)
    if (l.type == e.type) fns.push_back(l.fn);
  bool handled = false;
  for (auto& fn : fns) {
    Event ev = e;
    ev.target = this;
    // fn stands left of ||, so the remaining listeners still run after one has handled the event.
    guarded("listener", [&] { handled = fn(ev) || handled; });
  }
  return handled;
}

Transform DisplayObject::worldTransform() const {
  // Chain from the root down: each group contributes its position, scale and child offset.
  std::vector<const Group*> chain;
  for (const Group* g = parent_; g; g = g->parent()) chain.push_back(g);
  Transform t;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Group* g = *it;
    double dx = 0, dy = 0;
    g->childOffset(dx, dy);
    t = t.then(g->x, g->y, g->xScale, g->yScale);
    // The offset is in the group's local units, so it is applied after the scale: position 100,
    // scale 2 and offset -30 put local 0 at 40.
    t = t.then(dx, dy, 1, 1);
    t.alpha *= g->alpha;
  }
  return t;
}

Bounds DisplayObject::worldBounds() const {
  const Transform t = worldTransform();
  const Bounds b = boundsInParent();
  double x1 = t.mapX(b.left), x2 = t.mapX(b.right), y1 = t.mapY(b.top), y2 = t.mapY(b.bottom);
  // A negative scale up the chain swaps the edges, so they are sorted again.
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

void Group::insert(const Ptr& child) { insert(children_.size(), child); }

void Group::insert(std::size_t index, const Ptr& child) {
  if (!child || child.get() == this) return;
  // child may refer to a slot of the vector that remove erases from, so a copy keeps the object.
  Ptr keep = child;
  if (keep->parent_) keep->parent_->remove(keep.get());
  // Clamped after the removal, so within one group the index counts the list without the child:
  // moving A of A, B, C to 2 gives B, C, A.
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), keep);
  keep->parent_ = this;
  touchRevision();
}

Group::~Group() {
  for (auto& c : children_) c->parent_ = nullptr;
}

DisplayObject::Ptr Group::remove(DisplayObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const Ptr& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  Ptr out = *it;
  children_.erase(it);
  out->parent_ = nullptr;
  touchRevision();
  return out;
}

void Group::clear() {
  for (auto& c : children_) {
    c->parent_ = nullptr;
    deferRelease(c);
  }
  children_.clear();
  touchRevision();
}

int Group::indexOf(const DisplayObject* child) const {
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == child) return static_cast<int>(i);
  return -1;
}

DisplayObject::Ptr Group::named(const std::string& key) const {
  auto it = named_.find(key);
  return it == named_.end() ? nullptr : it->second.lock();
}

Bounds Group::contentBounds() const {
  // The first box is taken as it is; merging it with the zeroed out would pull the origin into the
  // bounds.
  bool first = true;
  Bounds out;
  for (const auto& c : children_) {
    const Bounds b = c->boundsInParent();
    if (first) {
      out = b;
      first = false;
    } else {
      out.left = std::min(out.left, b.left);
      out.top = std::min(out.top, b.top);
      out.right = std::max(out.right, b.right);
      out.bottom = std::max(out.bottom, b.bottom);
    }
  }
  return out;
}

void Group::childOffset(double& dx, double& dy) const {
  dx = dy = 0;
  if (!anchorChildren || children_.empty()) return;
  // A children's box from 100 to 300 with anchorX 0.5 gives dx = -200, so at scale 1 a group at x
  // = 200 shows them at their own coordinates.
  const Bounds b = contentBounds();
  dx = -(b.left + anchorX * b.width());
  dy = -(b.top + anchorY * b.height());
}

Bounds Group::boundsInParent() const {
  const Bounds c = contentBounds();
  double dx = 0, dy = 0;
  childOffset(dx, dy);
  const double l = x + xScale * (c.left + dx), r = x + xScale * (c.right + dx);
  const double t = y + yScale * (c.top + dy), b = y + yScale * (c.bottom + dy);
  return {std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}

void Group::touchRevision() {
  for (Group* g = this; g; g = g->parent()) ++g->revision_;
}

}  // namespace plat
