#pragma once
// Transitions of position, scale and alpha over a time, to or from given values.
#include "platform/anim/easing.h"
#include "platform/core/clock.h"
#include "platform/display/object.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace plat {

struct TransitionState;

// Weak handle; cancelling an empty, finished or cancelled transition does nothing.
class TransitionHandle {
 public:
  TransitionHandle() = default;
  explicit TransitionHandle(std::weak_ptr<TransitionState> s) : state_(std::move(s)) {}
  void cancel() const;
  bool running() const;
  bool empty() const { return state_.expired(); }

 private:
  std::weak_ptr<TransitionState> state_;
};

// The properties a transition moves; unset ones are left alone.
struct TweenProps {
  std::optional<double> x, y, xScale, yScale, alpha;
};

struct TransitionParams {
  TweenProps props;
  double time = 500;   // ms
  double delay = 0;    // ms
  Easing easing = easing::linear;
  std::function<void(DisplayObject*)> onComplete;
};

class Transitions {
 public:
  explicit Transitions(Clock& clock) : clock_(clock) {}

  // Moves the object from its current values to the given ones.
  TransitionHandle to(const DisplayObject::Ptr& obj, TransitionParams p);
  // Sets the given values at once and moves the object back to the values it had.
  TransitionHandle from(const DisplayObject::Ptr& obj, TransitionParams p);
  void cancelAll();
  // Cancels the transitions of `root` and everything in it; the others run on.
  void cancelWithin(const Group& root);

  // Steps every running transition, in creation order. A transition whose object is gone ends
  // silently; a finished one sets its end values and then calls its completion.
  void step();
  // The transition that ends first, and ending it: the engine runs ends in due order with the
  // clock at their end, before the frame's step.
  std::optional<Due> nextEnd() const;
  void endNext();
  std::size_t runningCount() const;

 private:
  TransitionHandle start(const DisplayObject::Ptr& obj, TransitionParams p, bool from);
  void complete(const std::shared_ptr<TransitionState>& s);
  std::shared_ptr<TransitionState> firstToEnd() const;
  Clock& clock_;
  std::vector<std::shared_ptr<TransitionState>> running_;
};

}  // namespace plat
