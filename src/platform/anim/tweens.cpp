/*
 * Moves a display object's position, scale and alpha over time. create() keeps a shared state in
 * the list and returns a weak handle to it. step() adds the clock time since the last reading,
 * place() turns the elapsed time into field values, and finish() marks the end and calls the
 * completion. endNext() takes one tween through the same path at its exact end time. Finished
 * states stay listed until the next step() sweeps them out.
 */
#include "platform/anim/tweens.h"
#include "platform/core/log.h"

#include <algorithm>
#include <cmath>

namespace plat {

struct TweenState {
  DisplayObject::Ref obj;
  TweenParams params;
  double lastTime = 0;
  double elapsed = 0;  // ms, excluding paused time
  bool paused = false;
  bool started = false;
  bool done = false;
  TweenProps start;
  std::uint64_t ticket = 0;

  // Its end on the clock while it runs unpaused; none when it runs for ever.
  std::optional<Due> end() const {
    if (done || paused || obj.expired()) return std::nullopt;
    const double half = params.duration * 1000;
    // A zero duration still has an end with repeatCount 0, because place() finishes such a tween
    // at once.
    if (half > 0 && params.repeatCount <= 0) return std::nullopt;
    // With delay 0.5, duration 1 and repeatCount 2 the total is 2500 ms; at 700 ms elapsed, the
    // end is 1800 ms after lastTime.
    const double total = params.delay * 1000 + (half > 0 ? half * params.repeatCount : 0);
    return Due{lastTime + (total - elapsed), ticket};
  }
};

namespace {
constexpr struct {
  double DisplayObject::*field;
  std::optional<double> TweenProps::*prop;
} kFields[] = {
    {&DisplayObject::x, &TweenProps::x},         {&DisplayObject::y, &TweenProps::y},
    {&DisplayObject::xScale, &TweenProps::xScale}, {&DisplayObject::yScale, &TweenProps::yScale},
    {&DisplayObject::alpha, &TweenProps::alpha},
};
}  // namespace

void TweenHandle::pause() const {
  if (auto s = state_.lock()) s->paused = true;
}
void TweenHandle::resume() const {
  if (auto s = state_.lock()) s->paused = false;
}
bool TweenHandle::paused() const {
  auto s = state_.lock();
  return s && s->paused;
}
bool TweenHandle::running() const {
  auto s = state_.lock();
  return s && !s->done && !s->obj.expired();
}

TweenHandle Tweens::create(const DisplayObject::Ptr& obj, TweenParams p) {
  auto s = std::make_shared<TweenState>();
  s->obj = obj;
  s->params = std::move(p);
  s->lastTime = clock_.now();
  s->ticket = clock_.ticket();
  tweens_.push_back(s);
  return TweenHandle(s);
}

namespace {

// Sets the object's fields for `active` ms past the delay (or for the end); true when finished.
bool place(TweenState& s, DisplayObject& obj, double active, bool atEnd) {
  if (!s.started) {
    for (const auto& f : kFields)
      if (s.params.target.*f.prop) s.start.*f.prop = obj.*f.field;
    s.started = true;
  }
  const double half = s.params.duration * 1000;
  // Reflected, 2 half-cycles end back at the start (ratio 0) and 3 at the target (ratio 1).
  const double endRatio = (s.params.reflect && s.params.repeatCount % 2 == 0) ? 0 : 1;
  double ratio = endRatio;
  bool finished = atEnd || half <= 0;
  if (!finished) {
    const double cycles = active / half;
    const auto cycle = static_cast<long long>(std::floor(cycles));
    if (s.params.repeatCount > 0 && cycle >= s.params.repeatCount) {
      finished = true;
    } else {
      const double local = s.params.easing(cycles - static_cast<double>(cycle));
      // At 1250 ms of 1000 ms half-cycles, cycle is 1 and linear local is 0.25, so a reflected
      // tween stands at 0.75.
      ratio = (s.params.reflect && cycle % 2 == 1) ? 1 - local : local;
    }
  }
  for (const auto& f : kFields) {
    if (!(s.params.target.*f.prop)) continue;
    const double a = *(s.start.*f.prop);
    obj.*f.field = a + (*(s.params.target.*f.prop) - a) * ratio;
  }
  return finished;
}

void finish(TweenState& s) {
  // Marked before the call, so a completion that asks the handle or nextEnd() finds this tween
  // over.
  s.done = true;
  if (auto fn = std::move(s.params.onComplete)) guarded("tween completion", fn);
}

}  // namespace

void Tweens::step() {
  const double now = clock_.now();
  // Tweens created by a completion wait for the next step; the second bound in the loop covers a
  // completion that calls clear().
  const std::size_t n = tweens_.size();
  for (std::size_t i = 0; i < n && i < tweens_.size(); ++i) {
    // The copied pointer keeps the state alive if a completion empties or regrows the list.
    auto s = tweens_[i];
    const double dt = now - s->lastTime;
    // Updated for paused tweens too, so the paused time never enters elapsed.
    s->lastTime = now;
    if (s->done) continue;
    auto obj = s->obj.lock();
    if (!obj) {
      s->done = true;  // the object went with its view
      continue;
    }
    if (s->paused) continue;
    s->elapsed += dt;
    const double active = s->elapsed - s->params.delay * 1000;
    if (active < 0) continue;
    if (place(*s, *obj, active, false)) finish(*s);
  }
  std::erase_if(tweens_, [](const auto& s) { return s->done; });
}

std::shared_ptr<TweenState> Tweens::firstToEnd() const {
  std::shared_ptr<TweenState> first;
  for (const auto& s : tweens_)
    if (auto e = s->end(); e && (!first || *e < *first->end())) first = s;
  return first;
}

std::optional<Due> Tweens::nextEnd() const {
  if (auto first = firstToEnd()) return first->end();
  return std::nullopt;
}

void Tweens::endNext() {
  auto first = firstToEnd();
  if (!first) return;
  // firstToEnd() passes over tweens whose object is gone, so this lock yields one.
  auto obj = first->obj.lock();
  const Due at = *first->end();
  first->elapsed += at.time - first->lastTime;
  first->lastTime = at.time;
  // atEnd forces the end ratio, whatever rounding has done to the elapsed time.
  place(*first, *obj, first->elapsed - first->params.delay * 1000, true);
  finish(*first);
}

// Drops the tweens where they are, without calling completions.
void Tweens::clear() { tweens_.clear(); }

std::size_t Tweens::activeCount() const {
  // Tweens still waiting out their delay count as active.
  return std::count_if(tweens_.begin(), tweens_.end(), [](const auto& s) { return !s->done && !s->paused; });
}

}  // namespace plat
