/*
 * Derives a steady clock from the blocks an audio thread reports. mixed() records the latest
 * block, heardMs() works out the position being heard from it, and now() shifts that position by
 * an offset onto engine time. The mutex guards the block data shared by the two threads.
 */
#include "platform/audio/played_clock.h"

#include <algorithm>

namespace plat {

void PlayedClock::mixed(double wallMs, long frames) {
  std::lock_guard<std::mutex> lock(mutex_);
  // For 441-frame blocks at 44100 a second, a gap above 20 ms and below 250 ms is late.
  if (haveBlock_ && rate_ > 0 && wallMs - blockWall_ > 2000.0 * blockFrames_ / rate_ && wallMs - blockWall_ < kStoppedMs)
    ++late_;
  ++blocks_;
  blockWall_ = wallMs;
  blockStart_ = mixedFrames_;
  blockFrames_ = frames;
  mixedFrames_ += frames;
  haveBlock_ = true;
}

void PlayedClock::deviceClosed() {
  std::lock_guard<std::mutex> lock(mutex_);
  rate_ = 0;
  mixedFrames_ = 0;
  haveBlock_ = false;
  // last_ is kept, so now() fits the next device's offset to the time already reached.
  bound_ = false;
  seenFrames_ = -1;
  quietMs_ = 0;
}

void PlayedClock::deviceOpened(int rate, int latencyBlocks) {
  std::lock_guard<std::mutex> lock(mutex_);
  rate_ = rate;
  latencyBlocks_ = latencyBlocks;
}

double PlayedClock::heardMs(double wallMs) const {
  const double intoBlock = std::clamp((wallMs - blockWall_) * rate_ / 1000.0, 0.0, static_cast<double>(blockFrames_));
  // With 441-frame blocks and a latency of 2, halfway into the third block gives 882 + 220.5 - 882
  // frames, or 5 ms.
  const double frames = static_cast<double>(blockStart_) + intoBlock - static_cast<double>(latencyBlocks_) * blockFrames_;
  return 1000.0 * frames / rate_;
}

double PlayedClock::now(double wallMs) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!started_) {
    started_ = true;
    lastWall_ = wallMs;
  }
  const double step = std::max(0.0, wallMs - lastWall_);
  double t = last_ + step;  // the wall clock's guess
  if (rate_ > 0) {
    if (haveBlock_) {
      // If the guess is 5000 and the heard position -20, the offset becomes 5020 and the reading
      // stays 5000.
      if (!bound_) offsetMs_ = t - heardMs(wallMs);
      bound_ = true;
      t = offsetMs_ + heardMs(wallMs);
    }
    // Frames a quarter second apart or less ran steadily; a longer gap is the whole process stopped.
    if (mixedFrames_ != seenFrames_) quietMs_ = 0;
    else if (step < kStoppedMs) quietMs_ += step;
    seenFrames_ = mixedFrames_;
  }
  last_ = std::max(last_, t);
  lastWall_ = wallMs;
  return last_;
}

std::optional<double> PlayedClock::nextBlockHeardAt() const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!bound_ || rate_ <= 0) return std::nullopt;
  // Latency is already inside the offset, so it is not added again here.
  return offsetMs_ + 1000.0 * static_cast<double>(mixedFrames_) / rate_;
}

}  // namespace plat

namespace plat {

long long PlayedClock::blocksMixed() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return blocks_;
}

long long PlayedClock::lateBlocks() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return late_;
}

}  // namespace plat
