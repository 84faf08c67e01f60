#pragma once
// Paces the main loop at 60 frames per second without spinning: where presenting waits for the
// display's vertical sync, that is the pacing; where it returns at once (no vsync, a virtual X
// server), the loop sleeps until the next frame's due time.
namespace render {

class FramePacer {
 public:
  static constexpr double kPeriodMs = 1000.0 / 60.0;
  explicit FramePacer(double periodMs = kPeriodMs) : period_(periodMs) {}
  // After a frame: when it began, when its present call began and when that returned (ms).
  // Returns the time to sleep. A present that waits paces the loop; a slow present that does not
  // (a large copy to a virtual X server) still leaves each frame at least one period long.
  // `heavyNext`: the next frame is known to cost more (a page turn draws all of it), so it starts
  // at once; waiting for its due time would add this frame's spare time to the gap between the
  // two presents.
  double sleepAfter(double frameBegan, double presentBegan, double now, bool heavyNext = false);
  bool vsyncPaces() const { return presentWait_ > period_ * 0.5; }

 private:
  double period_;
  double presentWait_ = 0;  // smoothed time spent waiting in present
  double next_ = -1;
};

}  // namespace render
