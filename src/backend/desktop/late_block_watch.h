#pragma once
// Whether the mixer's blocks come late often enough that the device needs longer ones: a few
// late blocks within a minute. A single late block (a process stopped and let go on, a page
// of memory brought back) does not count.
namespace desktop {

class LateBlockWatch {
 public:
  static constexpr int kLateInWindow = 3;
  static constexpr double kWindowMs = 60000;
  // `late`: the late blocks counted so far, read at wall time `wallMs` (ms).
  bool tooMany(double wallMs, long long late);
  void restart(long long late) { count_ = 0, seen_ = late, windowStart_ = -1; }

 private:
  long long seen_ = 0;
  int count_ = 0;
  double windowStart_ = -1;
};

}  // namespace desktop
