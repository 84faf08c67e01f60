#include "platform/core/scheduler.h"

#include "platform/core/log.h"

#include <algorithm>

namespace plat {

struct TimerState {
  std::function<void()> fn;
  double period = 0;
  bool repeat = false;
  int remaining = 0;  // repeats left; 0 with repeat means for ever
  bool cancelled = false;
  bool done = false;
};

void TimerHandle::cancel() const {
  if (auto s = state_.lock()) {
    s->cancelled = true;
    s->fn = nullptr;  // drop captures now, not when the queue gets to it
  }
}

bool TimerHandle::pending() const {
  auto s = state_.lock();
  return s && !s->cancelled && !s->done;
}

TimerHandle Scheduler::after(double ms, std::function<void()> fn) {
  return schedule(ms, std::move(fn), false, 1);
}

TimerHandle Scheduler::every(double ms, std::function<void()> fn, int count) {
  return schedule(std::max(ms, 1.0), std::move(fn), true, std::max(count, 0));
}

TimerHandle Scheduler::schedule(double ms, std::function<void()> fn, bool repeat, int count) {
  auto s = std::make_shared<TimerState>();
  s->fn = std::move(fn);
  s->period = std::max(ms, 0.0);
  s->repeat = repeat;
  s->remaining = count;
  queue_.push({{clock_.now() + s->period, clock_.ticket()}, s});
  return TimerHandle(s);
}

void Scheduler::advanceTo(double frameTime) {
  // A callback that keeps scheduling 0 ms timers for itself would never let the frame end.
  constexpr int kMaxFiringsPerFrame = 1'000'000;
  int firings = 0;
  for (auto due = nextDue(); due && due->time <= frameTime; due = nextDue()) {
    if (++firings > kMaxFiringsPerFrame) {
      log("timers: too many firings in one frame; the rest wait for the next frame");
      break;
    }
    fireNext();
  }
  clock_.set(frameTime);
}

std::optional<Due> Scheduler::nextDue() {
  while (!queue_.empty() && queue_.top().state->cancelled) queue_.pop();
  if (queue_.empty()) return std::nullopt;
  return queue_.top().due;
}

void Scheduler::fireNext() {
  if (!nextDue()) return;
  Entry e = queue_.top();
  queue_.pop();
  clock_.set(e.due.time);  // the callback runs at its own moment, so chains do not drift
  auto fn = e.state->fn;   // the callback may cancel its own timer
  if (e.state->repeat && e.state->remaining != 1) {
    if (e.state->remaining > 1) --e.state->remaining;
    queue_.push({{e.due.time + e.state->period, clock_.ticket()}, e.state});
  } else {
    e.state->done = true;
    e.state->fn = nullptr;
  }
  if (fn) guarded("timer", fn);
}

std::size_t Scheduler::pendingCount() const {
  // Cancelled entries stay queued until due; count only live ones.
  auto copy = queue_;
  std::size_t n = 0;
  while (!copy.empty()) {
    if (!copy.top().state->cancelled) ++n;
    copy.pop();
  }
  return n;
}

}  // namespace plat
