#include "platform/input/input.h"

#include "platform/core/log.h"
#include "platform/scene/director.h"
#include "platform/system/dialogs.h"

#include <cmath>

namespace plat {

void Input::hitList(const Group& root, double x, double y, std::vector<DisplayObject::Ptr>& out) {
  const auto& kids = root.children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    const auto& c = *it;
    if (!c->visible || c->alpha <= 0) continue;
    if (c->kind == Kind::Group) {
      if (static_cast<const Group&>(*c).inert) continue;
      const std::size_t before = out.size();
      hitList(static_cast<const Group&>(*c), x, y, out);
      if (out.size() > before) out.push_back(c);
    } else if (c->worldBounds().contains(x, y)) {
      out.push_back(c);
    }
  }
}

bool Input::dispatchTo(const std::vector<DisplayObject::Ptr>& hits, const Event& e) {
  for (const auto& obj : hits)
    if (obj->hasListener(e.type) && obj->dispatch(e)) return true;
  return false;
}

void Input::touch(TouchPhase phase, double x, double y, int id) {
  if (phase == TouchPhase::Began) touches_[id] = Track{x, y, false, {}, false};
  auto tr = touches_.find(id);
  if (tr == touches_.end()) return;  // moves of a touch we never saw begin
  Track& t = tr->second;
  if (phase == TouchPhase::Began && (director_.changing())) t.ignored = true;
  const bool last = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
  if (t.ignored) {
    if (last) touches_.erase(tr);
    return;
  }
  Event e;
  e.type = EventType::Touch;
  e.phase = phase;
  e.x = x;
  e.y = y;
  e.id = id;
  const double moved = std::hypot(x - t.x0, y - t.y0);
  const bool tap = phase == TouchPhase::Ended && moved <= tapSlop;
  DisplayObject::Ptr focus = t.focus.lock();
  const bool focused = t.focused;
  if (last) touches_.erase(tr);

  if (Group* overlay = dialogs_.inputLayer(); overlay && dialogs_.anyOpen()) {
    // An open dialog is modal: the scenes underneath get nothing.
    std::vector<DisplayObject::Ptr> hits;
    hitList(*overlay, x, y, hits);
    if (tap) {
      e.type = EventType::Tap;
      dispatchTo(hits, e);
    }
    return;
  }
  if (focused) {
    if (focus) focus->dispatch(e);
  } else {
    std::vector<DisplayObject::Ptr> hits;
    hitList(scenes_, x, y, hits);
    dispatchTo(hits, e);
  }
  if (tap) {
    std::vector<DisplayObject::Ptr> hits;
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

bool Input::key(const std::string& name, const std::string& phase) {
  auto ls = keyListeners_;  // a listener may remove itself
  bool handled = false;
  for (auto& entry : ls) {
    const KeyListener& fn = entry.second;
    guarded("key listener", [&] { handled = fn(name, phase) || handled; });
  }
  return handled;
}

void Input::shake() {
  auto ls = shakeListeners_;
  for (auto& [id, fn] : ls) guarded("shake listener", fn);
}

int Input::addKeyListener(KeyListener fn) {
  keyListeners_[nextId_] = std::move(fn);
  return nextId_++;
}
void Input::removeKeyListener(int id) { keyListeners_.erase(id); }
int Input::addShakeListener(std::function<void()> fn) {
  shakeListeners_[nextId_] = std::move(fn);
  return nextId_++;
}
void Input::removeShakeListener(int id) { shakeListeners_.erase(id); }

int Gesture::activate(const DisplayObject::Ptr& surface, double minLength) {
  struct Start {
    double x = 0, y = 0;
  };
  auto starts = std::make_shared<std::map<int, Start>>();
  DisplayObject::Ref weak = surface;
  Input* input = &input_;
  return surface->addListener(EventType::Touch, [=](const Event& e) {
    auto obj = weak.lock();
    if (!obj) return false;
    Event s = e;
    s.type = EventType::Swipe;
    if (e.phase == TouchPhase::Began) {
      (*starts)[e.id] = {e.x, e.y};
      input->setFocus(e.id, obj);
      s.swipePhase = "began";
      obj->dispatch(s);
      return true;
    }
    auto it = starts->find(e.id);
    if (it == starts->end()) return false;
    if (e.phase == TouchPhase::Moved) return true;
    const double dx = e.x - it->second.x, dy = e.y - it->second.y;
    starts->erase(it);
    if (e.phase == TouchPhase::Cancelled) return true;
    s.swipePhase = "ended";
    if (std::abs(dx) >= std::abs(dy)) {
      if (std::abs(dx) >= minLength) s.direction = dx < 0 ? "left" : "right";
    } else if (std::abs(dy) >= minLength) {
      s.direction = dy < 0 ? "up" : "down";
    }
    obj->dispatch(s);
    return true;
  });
}

}  // namespace plat
