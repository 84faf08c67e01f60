#pragma once
// A listener's registration on a display object. Dropping or cancelling it removes the listener;
// when the object has gone first there is nothing left to remove. Whoever arms a listener for a
// while (a page while it is shown) keeps the subscription for that while.
#include "platform/display/events.h"

#include <memory>

namespace plat {

class DisplayObject;

class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<DisplayObject> object, EventType type, int id)
      : object_(std::move(object)), type_(type), id_(id) {}
  ~Subscription() { cancel(); }
  Subscription(Subscription&& other) noexcept;
  Subscription& operator=(Subscription&& other) noexcept;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;

  void cancel();
  // Armed on an object that is still there.
  bool active() const { return id_ != 0 && !object_.expired(); }

 private:
  std::weak_ptr<DisplayObject> object_;
  EventType type_ = EventType::Tap;
  int id_ = 0;
};

}  // namespace plat
