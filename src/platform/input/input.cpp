/*
 * Turns raw touches into touch, tap and swipe events and finds the objects that get them. Each
 * touch has a Track from its began to its end, and that record decides the route: an open dialog
 * first, then the held route, then the focused object, then a search of the scenes. Objects that
 * handled part of a touch are remembered as takers so that they can be told how it ends. Swipes
 * are built on top, by a listener that takes the focus when a touch begins.
 */
#include "platform/input/input.h"

#include "platform/core/log.h"
#include "platform/scene/director.h"
#include "platform/system/dialogs.h"

#include <algorithm>
#include <cmath>

namespace plat {

// Children are walked from last to first, so later siblings count as being on top. A hidden or
// fully transparent group hides its whole subtree from input.
void Input::hitList(const Group& root, double x, double y, std::vector<DisplayObject::Ptr>& out) {
  const auto& kids = root.children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    const auto& c = *it;
    if (!c->visible || c->alpha <= 0) continue;
    if (c->kind == Kind::Group) {
      if (static_cast<const Group&>(*c).inert) continue;
      const std::size_t before = out.size();
      hitList(static_cast<const Group&>(*c), x, y, out);
      // A group has no area of its own here: it is hit only through a descendant, and comes after
      // it so that the inner object is asked first.
      if (out.size() > before) out.push_back(c);
    } else if (c->worldBounds().contains(x, y)) {
      out.push_back(c);
    }
  }
}

DisplayObject::Ptr Input::dispatchTo(const std::vector<DisplayObject::Ptr>& hits, const Event& e) {
  // The list holds shared pointers, so an object stays alive through its own dispatch even if a
  // handler takes it out of the tree.
  for (const auto& obj : hits)
    if (obj->hasListener(e.type) && obj->dispatch(e)) return obj;
  return nullptr;
}

namespace {

// What the objects that took a touch hear when the scenes no longer get it: it was taken away.
Event cancelled(Event e) {
  e.phase = TouchPhase::Cancelled;
  return e;
}

// The scene view (a child of the scenes' layer) that holds `obj`.
const DisplayObject* sceneOf(const DisplayObject* obj, const Group& scenes) {
  for (; obj && obj->parent() != &scenes; obj = obj->parent()) {
  }
  return obj;
}

}  // namespace

void Input::deliverHeld(const Event& touch, bool tap) {
  std::vector<DisplayObject::Ptr> hits;
  hitList(scenes_, touch.x, touch.y, hits);
  if (hits.empty()) return;
  // The top scene is fixed before filtering. Otherwise a touch on a part of it that doesn't answer
  // would fall through to the scene underneath.
  const DisplayObject* top = sceneOf(hits.front().get(), scenes_);
  std::erase_if(hits, [&](const auto& o) { return !o->answersDuringChanges || sceneOf(o.get(), scenes_) != top; });
  dispatchTo(hits, touch);
  if (tap) {
    Event e = touch;
    e.type = EventType::Tap;
    dispatchTo(hits, e);
  }
}

// Takers are weak references, so objects destroyed since are passed over. `heardIt` already got
// this event and isn't told twice.
void Input::tellTakers(const Track& t, const Event& end, const DisplayObject::Ptr& heardIt) {
  for (const auto& ref : t.takers)
    if (auto obj = ref.lock(); obj && obj != heardIt) obj->dispatch(end);
}

void Input::touch(TouchPhase phase, double x, double y, int id) {
  if (phase == TouchPhase::Began) {
    Track fresh;
    fresh.startX = x;
    fresh.startY = y;
    touches_[id] = std::move(fresh);
  }
  auto tr = touches_.find(id);
  if (tr == touches_.end()) return;  // moves of a touch we never saw begin
  if (director_.changing()) tr->second.held = true;
  const bool last = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
  Event e;
  e.type = EventType::Touch;
  e.phase = phase;
  e.x = x;
  e.y = y;
  e.id = id;
  // A copy, because the entry is erased on the last event and handlers may change it through
  // setFocus. A focus set during began therefore counts from the next event on.
  const Track t = tr->second;
  // With a slop of 24, a touch from (100, 100) to (110, 110) moved about 14 and is a tap; one
  // ending at (120, 120) moved about 28 and isn't. Only the end point counts, not the path
  // between.
  const bool tap = phase == TouchPhase::Ended && std::hypot(x - t.startX, y - t.startY) <= tapSlop;
  if (last) touches_.erase(tr);

  if (Group* overlay = dialogs_.inputLayer(); overlay && dialogs_.anyOpen()) {
    // An open dialog is modal: the scenes underneath get nothing.
    std::vector<DisplayObject::Ptr> hits;
    hitList(*overlay, x, y, hits);
    if (tap && !t.held) {
      Event tapEvent = e;
      tapEvent.type = EventType::Tap;
      dispatchTo(hits, tapEvent);
    }
    if (last) tellTakers(t, cancelled(e), nullptr);
    return;
  }
  if (t.held) {
    deliverHeld(e, tap);
    if (last) tellTakers(t, cancelled(e), nullptr);
    return;
  }
  DisplayObject::Ptr handler;
  if (t.focused) {
    // When the focused object is gone the event reaches no one; it doesn't fall back to what lies
    // under the point.
    if ((handler = t.focus.lock())) handler->dispatch(e);
  } else {
    std::vector<DisplayObject::Ptr> hits;
    hitList(scenes_, x, y, hits);
    handler = dispatchTo(hits, e);
  }
  if (last) {
    tellTakers(t, e, handler);
  } else if (handler) {
    auto& takers = tr->second.takers;
    const bool known = std::any_of(takers.begin(), takers.end(), [&](const auto& r) { return r.lock() == handler; });
    if (!known) takers.push_back(handler);
  }
  if (tap) {
    std::vector<DisplayObject::Ptr> hits;
    // Searched afresh, since the handlers of the ended event may have changed the tree. The tap
    // goes by position and ignores the focus.
    hitList(scenes_, x, y, hits);
    e.type = EventType::Tap;
    dispatchTo(hits, e);
  }
}

void Input::setFocus(int id, const DisplayObject::Ptr& obj) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  it->second.focus = obj;
  it->second.focused = obj != nullptr;
}

bool Input::key(Key key, KeyPhase phase) {
  auto ls = keyListeners_;  // a listener may remove itself
  bool handled = false;
  for (auto& entry : ls) {
    const KeyListener& fn = entry.second;
    // The listener is called before `handled` is looked at, so a key already handled still reaches
    // the remaining listeners.
    guarded("key listener", [&] { handled = fn(key, phase) || handled; });
  }
  return handled;
}

void Input::shake() {
  auto ls = shakeListeners_;
  for (auto& [id, fn] : ls) guarded("shake listener", fn);
}

int Input::addKeyListener(KeyListener fn) {
  // Key and shake listeners draw their ids from one counter, starting at 1.
  keyListeners_[nextId_] = std::move(fn);
  return nextId_++;
}
void Input::removeKeyListener(int id) { keyListeners_.erase(id); }
int Input::addShakeListener(std::function<void()> fn) {
  shakeListeners_[nextId_] = std::move(fn);
  return nextId_++;
}
void Input::removeShakeListener(int id) { shakeListeners_.erase(id); }

Subscription Gesture::activate(const DisplayObject::Ptr& surface, double minLength) {
  struct Start {
    double x = 0, y = 0;
  };
  // Shared so that copies of the listener see the same start points, kept per touch id for several
  // fingers at once.
  auto starts = std::make_shared<std::map<int, Start>>();
  // Weak, because the surface holds this listener and a strong reference would keep the surface
  // alive for good.
  DisplayObject::Ref weak = surface;
  Input* input = &input_;
  return surface->subscribe(EventType::Touch, [=](const Event& e) {
    auto obj = weak.lock();
    if (!obj) return false;
    Event s = e;
    s.type = EventType::Swipe;
    if (e.phase == TouchPhase::Began) {
      (*starts)[e.id] = {e.x, e.y};
      // The focus keeps the moves and the end coming here after the finger has left the surface.
      input->setFocus(e.id, obj);
      s.swipePhase = SwipePhase::Began;
      obj->dispatch(s);
      return true;
    }
    auto it = starts->find(e.id);
    if (it == starts->end()) return false;
    if (e.phase == TouchPhase::Moved) return true;
    const double dx = e.x - it->second.x, dy = e.y - it->second.y;
    starts->erase(it);
    if (e.phase == TouchPhase::Cancelled) return true;
    s.swipePhase = SwipePhase::Ended;
    // The longer axis decides, and a tie counts as horizontal. With minLength 50, dx = -80 and dy
    // = 30 give Left, while dx = 30 and dy = 10 set no direction, though the swipe's end is still
    // dispatched.
    if (std::abs(dx) >= std::abs(dy)) {
      if (std::abs(dx) >= minLength) s.direction = dx < 0 ? SwipeDirection::Left : SwipeDirection::Right;
    } else if (std::abs(dy) >= minLength) {
      s.direction = dy < 0 ? SwipeDirection::Up : SwipeDirection::Down;
    }
    obj->dispatch(s);
    return true;
  });
}

}  // namespace plat
