#pragma once
// One-shot and repeating timers on the logical clock.
#include "platform/core/clock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <queue>
#include <vector>

namespace plat {

struct TimerState;

// Weak handle to a timer. Cancelling an empty, fired or cancelled handle does nothing.
class TimerHandle {
 public:
  TimerHandle() = default;
  explicit TimerHandle(std::weak_ptr<TimerState> s) : state_(std::move(s)) {}
  void cancel() const;
  bool pending() const;  // scheduled and neither fired (for one-shots) nor cancelled
  bool empty() const { return state_.expired(); }
  bool operator==(const TimerHandle& o) const { return !state_.owner_before(o.state_) && !o.state_.owner_before(state_); }

 private:
  std::weak_ptr<TimerState> state_;
};

class Scheduler {
 public:
  explicit Scheduler(Clock& clock) : clock_(clock) {}

  TimerHandle after(double ms, std::function<void()> fn);
  // Fires every `ms` (at least 1 ms) `count` times, or for ever when count is 0.
  TimerHandle every(double ms, std::function<void()> fn, int count = 0);

  // Fires every timer due up to `frameTime` in due order (ties in creation order), with the clock
  // at each timer's due time while it runs; leaves the clock at `frameTime`.
  void advanceTo(double frameTime);
  // The earliest live timer, and firing it (the clock at its due time while it runs).
  std::optional<Due> nextDue();
  void fireNext();

  std::size_t pendingCount() const;

 private:
  struct Entry {
    Due due;
    std::shared_ptr<TimerState> state;
  };
  struct Later {
    bool operator()(const Entry& a, const Entry& b) const { return b.due < a.due; }
  };
  TimerHandle schedule(double ms, std::function<void()> fn, bool repeat, int count);

  Clock& clock_;
  std::priority_queue<Entry, std::vector<Entry>, Later> queue_;
};

}  // namespace plat
