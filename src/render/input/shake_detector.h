#pragma once
// Turns accelerometer readings into shake reports: a reading whose magnitude passes the threshold
// is a shake, and further readings are ignored for a short refractory time.
namespace render {

class ShakeDetector {
 public:
  static constexpr double kStandardGravity = 9.80665;  // m/s^2
  explicit ShakeDetector(double thresholdG = 1.8, double refractoryMs = 600)
      : threshold_(thresholdG * kStandardGravity), refractoryMs_(refractoryMs) {}
  // One reading in m/s^2 (gravity included) at time `nowMs`; true when it reports a shake.
  bool feed(double x, double y, double z, double nowMs);

 private:
  double threshold_, refractoryMs_;
  double lastShake_ = 0;
  bool shaken_ = false;
};

}  // namespace render
