#include "backend/desktop/frame_wake.h"
#include "render/loop/frame_pacer.h"
#include "render/loop/frame_stats.h"
#include "render/input/input_map.h"
#include "render/input/shake_detector.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(FramePacer, SleepsToTheNextFrameWhenPresentDoesNotWait) {
  render::FramePacer p;
  double t = 0;
  for (int i = 0; i < 10; ++i) {
    const double s = p.sleepAfter(t, t + 2, t + 2.1);  // a 2 ms frame, present returns at once
    EXPECT_NEAR(t + 2.1 + s, 2.1 + (i + 1) * 1000.0 / 60.0, 1e-6) << i;  // a steady grid
    t += 1000.0 / 60.0;
  }
  EXPECT_FALSE(p.vsyncPaces());
}

TEST(FramePacer, LateFramesDoNotRaceAndVsyncIsTrusted) {
  render::FramePacer late;
  late.sleepAfter(0, 1, 1.1);
  EXPECT_EQ(late.sleepAfter(10, 50, 50.5), 0);  // a 40 ms frame: no sleep, and no catching up after
  EXPECT_NEAR(late.sleepAfter(51, 52, 52.6), 50.5 + 1000.0 / 60.0 - 52.6, 1e-6);

  const double period = 1000.0 / 60.0;
  render::FramePacer vsync;  // present waits for the display: no sleep on top
  double t = 0, s = 0;
  for (int i = 0; i < 40; ++i, t += period) s = vsync.sleepAfter(t, t + 1, t + period);
  EXPECT_TRUE(vsync.vsyncPaces());
  EXPECT_EQ(s, 0);

  render::FramePacer turning;  // a costly frame comes next: it starts at once, and the grid from it
  turning.sleepAfter(0, 1, 2);
  EXPECT_EQ(turning.sleepAfter(16.7, 17, 18, true), 0);
  EXPECT_NEAR(turning.sleepAfter(18, 19, 20), 18 + period - 20, 1e-6);

  render::FramePacer slow;  // a 10 ms copy in present, no vsync: frames still last one period
  for (int i = 0; i < 40; ++i, t += period) s = slow.sleepAfter(t, t + 2, t + 12);
  EXPECT_TRUE(slow.vsyncPaces());
  EXPECT_NEAR(s, period - 12, 1e-6);
}

TEST(FrameStats, PercentilesOverTheLatestFramesOnly) {
  render::FrameStats s(100);
  for (int i = 0; i < 100; ++i) s.add(50);  // an old slow stretch, pushed out below
  for (int i = 1; i <= 100; ++i) s.add(i);
  EXPECT_EQ(s.count(), 200u);
  EXPECT_DOUBLE_EQ(s.percentile(0.5), 50);
  EXPECT_DOUBLE_EQ(s.percentile(0.99), 99);
  EXPECT_DOUBLE_EQ(s.percentile(1), 100);
  EXPECT_EQ(render::FrameStats().percentile(0.5), 0);
}

TEST(ShakeDetector, ThresholdAndRefractoryTime) {
  render::ShakeDetector d(1.8, 600);
  EXPECT_FALSE(d.feed(0, 9.81, 0, 0));  // resting
  EXPECT_TRUE(d.feed(15, 12, 0, 100));  // |a| ~ 19.2 m/s^2
  EXPECT_FALSE(d.feed(15, 12, 0, 300));  // still the same shake
  EXPECT_TRUE(d.feed(-15, -12, 3, 800));
}

TEST(InputMap, WindowPointsAndKeys) {
  // The canvas keeps its shape, centred: points land where the renderer drew it.
  struct Point {
    double wx, wy;
    int winW, winH, outW, outH;
    double x, y;
  } points[] = {
      {512, 192, 1024, 768, 0, 0, 1024, 384},         // a 4:3 window: the canvas fills it
      {512, 192, 1024, 768, 2048, 1536, 1024, 384},   // the same on a screen of two pixels a point
      {400, 0, 1600, 600, 0, 0, 0, 0},                // wide: the canvas's left edge, 400 points in
      {200, 300, 1600, 600, 0, 0, -512, 768},         // beside it, left of the canvas
      {195, 422, 390, 844, 1170, 2532, 1024, 768},    // a portrait phone's centre
      {0, 276, 390, 844, 1170, 2532, 0, 0},           // its canvas's top left (827 of 2532 pixels down)
  };
  for (const auto& c : points) {
    const auto p = render::windowToCanvas(c.wx, c.wy, c.winW, c.winH, c.outW, c.outH);
    EXPECT_NEAR(p.x, c.x, 2) << c.wx << "," << c.wy << " of " << c.winW << "x" << c.winH;
    EXPECT_NEAR(p.y, c.y, 2) << c.wx << "," << c.wy << " of " << c.winW << "x" << c.winH;
  }
  const auto f = render::normalisedToCanvas(0.5, 1, 1600, 600);
  EXPECT_DOUBLE_EQ(f.x, 1024);
  EXPECT_DOUBLE_EQ(f.y, 1536);
  using enum plat::Key;
  struct Case {
    SDL_Keycode sdl;
    plat::Key key;
  } keys[] = {{SDLK_ESCAPE, Back}, {SDLK_AC_BACK, Back}, {SDLK_VOLUMEUP, VolumeUp},
              {SDLK_VOLUMEDOWN, VolumeDown}, {SDLK_MENU, Menu}};
  for (const auto& k : keys) EXPECT_EQ(render::hardwareKey(k.sdl), k.key);
  EXPECT_FALSE(render::hardwareKey(SDLK_a));
}

TEST(InputMap, WindowSizeOption) {
  EXPECT_EQ(render::parseWindowSize("1024x768"), std::make_pair(1024, 768));
  for (const char* bad : {"", "1024", "1024x", "x768", "1024x768x", "10x10", "-5x100", "1024X768", "99999x100"})
    EXPECT_FALSE(render::parseWindowSize(bad)) << bad;
}

}  // namespace

TEST(NextFrame, ATimerIsNeverLeftBehindAFrameThatBeganJustBeforeIt) {
  const double period = 1000.0 / 60.0;
  struct Case {
    const char* what;
    std::optional<double> timerIn;
    double frameAt;
  } cases[] = {
      {"no timer: the paced frame", std::nullopt, 116.7},
      {"a timer before the paced frame wakes the loop for it", 5.0, 105.0},
      {"a timer within half a period after the paced frame: the frame waits for it", 24.0, 124.0},
      {"a timer further on: the paced frame", 26.0, 116.7},
      {"a timer not reached by the clock yet (its block is late): a millisecond on", -0.4, 101.0},
  };
  for (const auto& c : cases) EXPECT_NEAR(desktop::nextFrameAt(100, 116.7, c.timerIn, period), c.frameAt, 1e-9) << c.what;
}
