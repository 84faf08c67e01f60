#pragma once
// The tweening library: times in seconds, delay, repeat count, reflection and pause. Tweens step
// once per frame in creation order; each reads its start value in its first frame after its delay.
#include "platform/anim/easing.h"
#include "platform/anim/transitions.h"
#include "platform/core/clock.h"
#include "platform/display/object.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace plat {

struct TweenState;

class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<TweenState> s) : state_(std::move(s)) {}
  // A paused tween stops where it is; its completion is not called while it stays paused.
  void pause() const;
  void resume() const;
  bool paused() const;
  bool running() const;  // neither finished nor gone
  bool empty() const { return state_.expired(); }

 private:
  std::weak_ptr<TweenState> state_;
};

struct TweenParams {
  TweenProps target;
  double duration = 1;   // seconds per half-cycle
  double delay = 0;      // seconds
  int repeatCount = 1;   // half-cycles; 0 = for ever
  bool reflect = false;  // odd half-cycles run back from the target to the start
  Easing easing = easing::linear;
  std::function<void()> onComplete;
};

class Tweens {
 public:
  explicit Tweens(Clock& clock) : clock_(clock) {}
  TweenHandle create(const DisplayObject::Ptr& obj, TweenParams p);
  void step();
  // The running tween that ends first, and ending it (see Transitions::nextEnd).
  std::optional<Due> nextEnd() const;
  void endNext();
  void clear();
  std::size_t activeCount() const;

 private:
  std::shared_ptr<TweenState> firstToEnd() const;
  Clock& clock_;
  std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace plat
