#pragma once
// Paces the main loop at 60 frames per second without spinning: where presenting waits for the
// display's vertical sync, that is the pacing; where it returns at once (no vsync, a virtual X
// server), the loop sleeps until the next frame's due time.
namespace sdlb {

class FramePacer {
 public:
  explicit FramePacer(double periodMs = 1000.0 / 60.0) : period_(periodMs) {}
  // After a frame: when the present call began and when it returned (ms). Returns the time to sleep.
  double sleepAfter(double presentBegan, double now);
  bool vsyncPaces() const { return presentWait_ > period_ * 0.5; }

 private:
  double period_;
  double presentWait_ = 0;  // smoothed time spent waiting in present
  double next_ = -1;
};

}  // namespace sdlb
