#pragma once

namespace plat {

// Logical time in milliseconds. It moves only when the engine steps a frame; while a timer's
// callback runs it reads that timer's due time, so chains of timers do not drift.
class Clock {
 public:
  double now() const { return now_; }
  void set(double ms) { now_ = ms; }

 private:
  double now_ = 0;
};

}  // namespace plat
