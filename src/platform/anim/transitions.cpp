/*
 * Moves numeric fields of display objects over time. start() adds a state to running_, step()
 * writes the values for the current clock time, and endNext() instead finishes the earliest-ending
 * transition at once. Objects are held weakly, so a transition whose object is gone ends without
 * its completion.
 */
#include "platform/anim/transitions.h"
#include "platform/core/log.h"

#include <algorithm>

namespace plat {

namespace {
// Pairs an object's field with its optional target, so one loop serves all properties. A new
// animated property needs a row in kChannels.
struct Channel {
  double DisplayObject::*field;
  std::optional<double> TweenProps::*prop;
};
constexpr Channel kChannels[] = {
    {&DisplayObject::x, &TweenProps::x},
    {&DisplayObject::y, &TweenProps::y},
    {&DisplayObject::xScale, &TweenProps::xScale},
    {&DisplayObject::yScale, &TweenProps::yScale},
    {&DisplayObject::alpha, &TweenProps::alpha},
};
}  // namespace

struct TransitionState {
  DisplayObject::Ref obj;
  TransitionParams params;
  double startTime = 0;
  bool started = false;  // start values are read when the delay is over
  TweenProps from, to;
  bool done = false;
  std::uint64_t ticket = 0;
  Due end() const { return {startTime + std::max(params.time, 0.0), ticket}; }
};

// The object stays where it is, and step() drops the entry later. Clearing onComplete also
// silences a transition that finished in the current step but has not been completed yet.
void TransitionHandle::cancel() const {
  if (auto s = state_.lock()) {
    s->done = true;
    s->params.onComplete = nullptr;
  }
}

bool TransitionHandle::running() const {
  auto s = state_.lock();
  return s && !s->done;
}

TransitionHandle Transitions::to(const DisplayObject::Ptr& obj, TransitionParams p) { return start(obj, std::move(p), false); }
TransitionHandle Transitions::from(const DisplayObject::Ptr& obj, TransitionParams p) { return start(obj, std::move(p), true); }

TransitionHandle Transitions::start(const DisplayObject::Ptr& obj, TransitionParams p, bool from) {
  auto s = std::make_shared<TransitionState>();
  s->obj = obj;
  s->startTime = clock_.now() + std::max(p.delay, 0.0);
  s->ticket = clock_.ticket();
  if (from && obj) {
    // The object jumps to the given values now and travels back to its own.
    for (const auto& c : kChannels) {
      if (!(p.props.*c.prop)) continue;
      // The object's own value must be saved as the target before it is overwritten: at x = 100, a
      // transition from 0 jumps to 0 and travels back to 100.
      s->to.*c.prop = (*obj).*c.field;
      (*obj).*c.field = *(p.props.*c.prop);
    }
    s->from = p.props;
    s->started = p.delay <= 0;
  } else {
    s->to = p.props;
  }
  s->params = std::move(p);
  running_.push_back(s);
  return TransitionHandle(s);
}

void Transitions::cancelAll() {
  auto all = std::move(running_);
  running_.clear();
  for (auto& s : all) {
    s->done = true;
    s->params.onComplete = nullptr;
  }
}

// The walk starts at the object itself, so transitions on root are cancelled too.
void Transitions::cancelWithin(const Group& root) {
  auto inside = [&root](const DisplayObject* o) {
    for (; o; o = o->parent())
      if (o == &root) return true;
    return false;
  };
  for (auto& s : running_) {
    auto obj = s->obj.lock();
    if (!obj || !inside(obj.get())) continue;
    s->done = true;
    s->params.onComplete = nullptr;
  }
  std::erase_if(running_, [](const auto& s) { return s->done; });
}

// The strict comparison keeps the earlier entry when two ends are equal.
std::shared_ptr<TransitionState> Transitions::firstToEnd() const {
  std::shared_ptr<TransitionState> first;
  for (const auto& s : running_)
    if (!s->done && !s->obj.expired() && (!first || s->end() < first->end())) first = s;
  return first;
}

std::optional<Due> Transitions::nextEnd() const {
  if (auto first = firstToEnd()) return first->end();
  return std::nullopt;
}

// Removed from the list before its completion runs, so the callback no longer finds it there. The
// lock succeeds because firstToEnd() skips expired objects.
void Transitions::endNext() {
  auto first = firstToEnd();
  if (!first) return;
  auto obj = first->obj.lock();
  for (const auto& c : kChannels)
    if (first->to.*c.prop) (*obj).*c.field = *(first->to.*c.prop);
  first->done = true;
  std::erase(running_, first);
  complete(first);
}

void Transitions::complete(const std::shared_ptr<TransitionState>& s) {
  // Moved out first, so a callback that cancels its own transition does not destroy the function
  // being run.
  auto fn = std::move(s->params.onComplete);
  auto obj = s->obj.lock();
  if (fn && obj) guarded("transition completion", [&] { fn(obj.get()); });
}

void Transitions::step() {
  const double now = clock_.now();
  // Completions may start new transitions; they join the list and step from the next frame.
  const std::size_t n = running_.size();
  std::vector<std::shared_ptr<TransitionState>> finished;
  for (std::size_t i = 0; i < n && i < running_.size(); ++i) {
    auto s = running_[i];
    if (s->done) continue;
    auto obj = s->obj.lock();
    if (!obj) {
      s->done = true;  // the object went with its view
      continue;
    }
    if (now < s->startTime) continue;
    if (!s->started) {
      for (const auto& c : kChannels)
        if (s->to.*c.prop) s->from.*c.prop = (*obj).*c.field;
      s->started = true;
    }
    const double dur = s->params.time;
    // With a start at 1000 and a time of 400, now = 1100 gives 0.25; linear from 0 to 200 then
    // yields 50. A time of 0 goes straight to 1, avoiding the division.
    const double t = dur <= 0 ? 1.0 : std::clamp((now - s->startTime) / dur, 0.0, 1.0);
    const double e = t >= 1 ? 1.0 : s->params.easing(t);
    for (const auto& c : kChannels) {
      if (!(s->to.*c.prop)) continue;
      const double a = (s->from.*c.prop).value_or(*(s->to.*c.prop));
      (*obj).*c.field = a + (*(s->to.*c.prop) - a) * e;
    }
    if (t >= 1) {
      s->done = true;
      finished.push_back(s);
    }
  }
  // Completions run only after the loop and this clean-up, because they may change running_.
  std::erase_if(running_, [](const auto& s) { return s->done; });
  for (auto& s : finished) complete(s);
}

std::size_t Transitions::runningCount() const {
  return std::count_if(running_.begin(), running_.end(), [](const auto& s) { return !s->done && !s->obj.expired(); });
}

}  // namespace plat
