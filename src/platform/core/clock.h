#pragma once
#include <cstdint>

namespace plat {

// Logical time in milliseconds. It moves only when the engine steps a frame; while a timer's
// callback runs it reads that timer's due time, so chains of timers do not drift.
class Clock {
 public:
  double now() const { return now_; }
  void set(double ms) { now_ = ms; }
  // Timers, transitions and tweens take a ticket when they are scheduled; things due at the same
  // moment run in ticket order.
  std::uint64_t ticket() { return nextTicket_++; }

 private:
  double now_ = 0;
  std::uint64_t nextTicket_ = 0;
};

// The moment something is due and its ticket; earlier is less.
struct Due {
  double time = 0;
  std::uint64_t ticket = 0;
  bool operator<(const Due& o) const { return time != o.time ? time < o.time : ticket < o.ticket; }
};

}  // namespace plat
