// Where a play begins on the device, alone and for a channel carried over to a new device, on
// the played clock of simulated devices (made-up wall times, a frame a millisecond).
#include "backend/desktop/play_place.h"
#include "platform/audio/played_clock.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayPlace, AsFarInAsTheClockWillHaveGoneWhenTheNextBlockIsHeard) {
  struct Case {
    const char* what;
    std::optional<double> heardAt;
    int loops;
    desktop::PlayPlace place;
  } cases[] = {
      {"no device followed yet: from the start", std::nullopt, 0, {false, 0, 0}},
      {"heard 6 ms after the play", 106, 0, {false, 6, 0}},
      {"heard before the play's time: from the start", 90, 0, {false, 0, 0}},
      {"two and a half passes on, looping three more times", 2600, 3, {false, 500, 1}},
      {"a loop for ever stays for ever", 2600, -1, {false, 500, -1}},
      {"a single play that would have ended", 1200, 0, {true, 0, 0}},
  };
  for (const auto& c : cases) {
    const auto got = desktop::playPlace(c.heardAt, 100, 1000, 1000, c.loops);
    EXPECT_EQ(got.over, c.place.over) << c.what;
    EXPECT_EQ(got.skipFrames, c.place.skipFrames) << c.what;
    EXPECT_EQ(got.loopsLeft, c.place.loopsLeft) << c.what;
  }
}

TEST(PlayPlace, AChannelGoesOnOnTheNewDeviceWhereItWouldHaveBeen) {
  plat::PlayedClock clock;
  double block = 0;
  auto runTo = [&](double wall) {
    for (; block <= wall; block += 10) clock.mixed(block, 10);
  };
  clock.deviceOpened(1000, 1);
  runTo(0);
  clock.now(0);
  runTo(300);
  const double playedAt = clock.now(303);  // a 1 s sound looping, started now
  runTo(1200);
  clock.now(1205);
  clock.deviceClosed();  // lost at 1205; 2 s on the wall clock until the next one plays
  clock.now(2400);
  clock.deviceOpened(1000, 2);
  block = 3205;
  runTo(3205);
  const double now = clock.now(3205);
  EXPECT_EQ(now - playedAt, 2902);  // the wall clock's time between the devices counts
  const auto place = desktop::playPlace(clock.nextBlockHeardAt(), playedAt, 1000, 1000, -1);
  // Its next block is heard 30 ms from now (the one mixed and the two the device holds): the
  // sound goes on at the place it will have reached then, in its third pass.
  EXPECT_FALSE(place.over);
  EXPECT_EQ(place.skipFrames, (2902 + 10 + 20) % 1000);
}

}  // namespace
