#pragma once
// The book's clock in real time where a device mixes sound in blocks on its own thread: the
// moment being heard. Each block mixed is reported with the wall time it was mixed at; between
// blocks the position moves on with the wall clock, but never past the end of the last block, so
// while the device stalls (a stopped process, a starved device) the clock waits with the sound.
// A device plays its blocks `latencyBlocks` blocks after mixing them (what it buffers beyond the
// block it plays). Without a device (none yet, or between two) the clock follows the wall clock;
// a device is taken up at the first reading after its first block, from where the clock has got
// to, so the clock never jumps and never goes back.
#include <cstdint>
#include <mutex>
#include <optional>

namespace plat {

class PlayedClock {
 public:
  // Audio thread: `frames` sample frames were mixed at wall time `wallMs` (ms, any origin).
  void mixed(double wallMs, long frames);
  // Main thread: the device is gone; blocks reported from now on belong to the next one.
  void deviceClosed();
  // Main thread: the device opened plays `rate` frames a second, `latencyBlocks` after mixing.
  void deviceOpened(int rate, int latencyBlocks);

  // Engine time (ms) at wall time `wallMs`; 0 at the first reading, never less than the last.
  double now(double wallMs);
  // Whether the clock follows a device (it has been taken up).
  bool followsDevice() const { return bound_; }
  // Engine time at which the first frame of the next block will be heard, while the clock follows
  // a device. The caller holds the device's lock, so that no block is mixed before its play.
  std::optional<double> nextBlockHeardAt() const;
  // Whether an open device has mixed nothing for a second of frames that ran: a device that
  // failed without saying so (a stopped process lets no frame run, so it does not count).
  bool deviceSilent() const { return quietMs_ >= 1000; }
  // Blocks mixed since the start, and those that came more than two blocks' time after the one
  // before: a sound card holding one block beyond the one it plays would have run dry. A gap
  // of a quarter second or more is the whole process stopped, which no buffer bridges: not counted.
  long long blocksMixed() const;
  long long lateBlocks() const;

 private:
  static constexpr double kStoppedMs = 250;  // a gap this long: the process was stopped
  double heardMs(double wallMs) const;  // the device's own heard position; lock held, a block known

  mutable std::mutex mutex_;
  int rate_ = 0;  // 0 while no device is open
  int latencyBlocks_ = 0;
  std::int64_t mixedFrames_ = 0;  // since the device opened
  bool haveBlock_ = false;
  double blockWall_ = 0;  // the last block: when mixed, its first frame's position and length
  std::int64_t blockStart_ = 0;
  long blockFrames_ = 0;
  long long blocks_ = 0, late_ = 0;

  // Main thread only.
  bool started_ = false, bound_ = false;
  double lastWall_ = 0, last_ = 0;
  double offsetMs_ = 0;  // engine time of the device's position 0 being heard
  std::int64_t seenFrames_ = -1;
  double quietMs_ = 0;
};

}  // namespace plat
