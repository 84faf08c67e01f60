// The real-time clock on a simulated device that mixes blocks, stalls, stops and is replaced, all
// on made-up wall times.
#include "platform/audio/played_clock.h"

#include <gtest/gtest.h>

namespace {

// A device of 1000 frames a second (a frame a millisecond) mixing 10-frame blocks when due.
struct Device {
  plat::PlayedClock& clock;
  double nextBlock = 0;
  void open(double wall, int latencyBlocks) {
    clock.deviceClosed();
    clock.deviceOpened(1000, latencyBlocks);
    nextBlock = wall;
  }
  void runTo(double wall) {
    for (; nextBlock <= wall; nextBlock += 10) clock.mixed(nextBlock, 10);
  }
};

TEST(PlayedClock, FollowsTheWallClockUntilADeviceMixesAndNeverGoesBack) {
  plat::PlayedClock clock;
  EXPECT_EQ(clock.now(5000), 0);
  EXPECT_EQ(clock.now(5016), 16);
  EXPECT_EQ(clock.now(5010), 16);  // a wall clock that went back holds it
  clock.deviceOpened(1000, 1);     // open, but nothing mixed yet: still the wall clock
  EXPECT_EQ(clock.now(5020), 26);  // and on by its steps
  EXPECT_FALSE(clock.followsDevice());
  EXPECT_FALSE(clock.nextBlockHeardAt());
}

TEST(PlayedClock, IsThePositionHeardAndWaitsThroughAStall) {
  plat::PlayedClock clock;
  Device dev{clock};
  dev.open(0, 0);
  dev.runTo(0);
  EXPECT_EQ(clock.now(3), 0);  // taken up where the clock was: no jump
  EXPECT_TRUE(clock.followsDevice());
  dev.runTo(95);
  EXPECT_EQ(clock.now(97), 94);
  // The process stops for two seconds: blocks stop too, and the wall clock runs on. The clock
  // stops at the end of the last block mixed, then goes on with the blocks.
  EXPECT_EQ(clock.now(2100), 97);
  dev.nextBlock = 2100;
  dev.runTo(2100);
  EXPECT_EQ(clock.now(2104), 101);
  // Blocks on time are none late, nor is the one after the stall: no buffer would have bridged it.
  EXPECT_EQ(clock.blocksMixed(), 11);
  EXPECT_EQ(clock.lateBlocks(), 0);
  // Blocks that come a little late or early never take it back.
  dev.runTo(2140);
  EXPECT_EQ(clock.now(2140), 137);
  clock.mixed(2139, 10);
  EXPECT_GE(clock.now(2141), 137);
  // A block 25 ms after the one before, the device running dry after 20: late.
  clock.mixed(2164, 10);
  EXPECT_EQ(clock.lateBlocks(), 1);
}

TEST(PlayedClock, NextBlockIsHeardAfterTheDeviceBuffering) {
  for (const int latency : {0, 1, 2}) {
    plat::PlayedClock clock;
    Device dev{clock};
    dev.open(0, latency);
    dev.runTo(0);
    ASSERT_EQ(clock.now(0), 0);
    dev.runTo(40);  // blocks up to frame 50 mixed
    const double now = clock.now(44);
    EXPECT_EQ(now, 44) << latency;  // the latency is taken up once, at the start
    // A play now lands in the block starting at frame 50, heard at 50 less the latency taken up
    // at the start: it is that far into the future, whatever the latency.
    EXPECT_EQ(*clock.nextBlockHeardAt() - now, 6 + 10 * latency) << latency;
  }
}

TEST(PlayedClock, ANewDeviceGoesOnFromWhereTheOldOneWas) {
  plat::PlayedClock clock;
  Device dev{clock};
  dev.open(0, 1);
  dev.runTo(0);
  clock.now(0);
  dev.runTo(500);
  const double before = clock.now(505);
  clock.deviceClosed();  // lost: the wall clock carries it on
  EXPECT_EQ(clock.now(705), before + 200);
  EXPECT_FALSE(clock.followsDevice());
  dev.open(800, 1);  // positions from 0 again, with a latency of its own
  EXPECT_EQ(clock.now(800), before + 295);
  dev.runTo(800);
  EXPECT_EQ(clock.now(801), before + 296);
  dev.runTo(1000);
  EXPECT_EQ(clock.now(1001), before + 496);
}

TEST(PlayedClock, ADeviceThatStopsMixingWhileFramesRunIsSilent) {
  plat::PlayedClock clock;
  Device dev{clock};
  dev.open(0, 0);
  dev.runTo(0);
  double wall = 0;
  for (; wall < 3000; wall += 16) {
    dev.runTo(wall);
    clock.now(wall);
  }
  EXPECT_FALSE(clock.deviceSilent());
  clock.now(6000);  // a stopped process: one long gap, not silence
  EXPECT_FALSE(clock.deviceSilent());
  for (wall = 6000; wall < 6990; wall += 16) clock.now(wall);
  EXPECT_FALSE(clock.deviceSilent());
  clock.now(wall + 16);
  EXPECT_TRUE(clock.deviceSilent());
  dev.nextBlock = wall + 20;
  dev.runTo(wall + 20);
  clock.now(wall + 20);
  EXPECT_FALSE(clock.deviceSilent());
}

}  // namespace
