/*
 * Moves a listener registration between holders and withdraws it, with id 0 marking a handle that
 * holds nothing.
 */
#include "platform/display/subscription.h"

#include "platform/display/object.h"

#include <utility>

namespace plat {

Subscription::Subscription(Subscription&& other) noexcept
    : object_(std::move(other.object_)), type_(other.type_), id_(std::exchange(other.id_, 0)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    // The registration held so far is withdrawn first; overwriting its id would leave that
    // listener attached.
    cancel();
    object_ = std::move(other.object_);
    type_ = other.type_;
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void Subscription::cancel() {
  if (id_ == 0) return;
  if (auto o = object_.lock()) o->removeListener(type_, id_);
  object_.reset();
  id_ = 0;
}

}  // namespace plat
