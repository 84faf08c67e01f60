#include "support/harness.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

struct Anim : ::testing::Test {
  Harness h;
  std::shared_ptr<plat::Rect> box = std::make_shared<plat::Rect>(10, 10);
};

TEST_F(Anim, TransitionsMoveToAndFromValuesThenComplete) {
  int done = 0;
  plat::TransitionParams p;
  p.props.x = 100;
  p.props.alpha = 0;
  p.time = 1000;
  p.onComplete = [&](plat::DisplayObject* o) { done += o == box.get(); };
  h.engine->transitions.to(box, p);
  h.wait(500);
  EXPECT_NEAR(box->x, 50, 2);
  EXPECT_NEAR(box->alpha, 0.5, 0.02);
  h.wait(600);
  EXPECT_EQ(box->x, 100);
  EXPECT_EQ(done, 1);

  plat::TransitionParams f;
  f.props.xScale = 1.3;
  f.time = 350;
  h.engine->transitions.from(box, f);
  EXPECT_EQ(box->xScale, 1.3);  // set at once, then back to what it was
  h.wait(400);
  EXPECT_EQ(box->xScale, 1);
}

TEST_F(Anim, CancelledOrOrphanedTransitionsEndSilently) {
  int done = 0;
  plat::TransitionParams p;
  p.props.y = 100;
  p.onComplete = [&](plat::DisplayObject*) { ++done; };
  auto a = h.engine->transitions.to(box, p);
  auto other = std::make_shared<plat::Rect>(1, 1);
  h.engine->transitions.to(other, p);
  h.wait(100);
  a.cancel();
  a.cancel();
  other.reset();  // the object goes while its transition runs
  h.wait(1000);
  EXPECT_EQ(done, 0);
  EXPECT_LT(box->y, 100);
  EXPECT_EQ(h.engine->transitions.runningCount(), 0u);

  h.engine->transitions.to(box, p);
  h.engine->transitions.cancelAll();
  h.wait(1000);
  EXPECT_EQ(done, 0);
}

TEST_F(Anim, TweensReadTheirStartAfterTheDelayAndReflect) {
  plat::TweenParams p;
  p.target.y = 100;
  p.duration = 1;
  p.delay = 0.5;
  p.repeatCount = 2;
  p.reflect = true;
  bool done = false;
  p.onComplete = [&] { done = true; };
  h.engine->tweens.create(box, p);
  h.wait(200);
  box->y = 40;  // moved before the delay ends: the tween starts from here
  h.wait(800);  // 0.5 s into the first half-cycle
  EXPECT_NEAR(box->y, 70, 2);
  h.wait(1000);  // halfway back
  EXPECT_NEAR(box->y, 70, 2);
  EXPECT_FALSE(done);
  h.wait(600);
  EXPECT_NEAR(box->y, 40, 1e-9);
  EXPECT_TRUE(done);
}

TEST_F(Anim, PausedTweensStopWhereTheyAreAndResume) {
  plat::TweenParams p;
  p.target.x = 100;
  p.duration = 1;
  auto t = h.engine->tweens.create(box, p);
  h.wait(250);
  t.pause();
  const double x = box->x;
  h.wait(2000);
  EXPECT_EQ(box->x, x);
  t.resume();
  h.wait(800);
  EXPECT_EQ(box->x, 100);
}

TEST_F(Anim, MixerFailedSoundsPlayNothingAndCompletionsWaitAFrame) {
  auto missing = h.engine->audio.loadSound("audio/none.mp3", "");
  EXPECT_EQ(h.engine->audio.play(missing, {3, 0, 0, nullptr}), 0);
  EXPECT_FALSE(h.engine->audio.isActive(3));

  h.addSound("audio/empty.mp3", 0);
  auto empty = h.engine->audio.loadSound("audio/empty.mp3", h.assets.file("audio/empty.mp3"));
  int plays = 0;
  std::function<void(const plat::AudioEvent&)> again;
  again = [&](const plat::AudioEvent& e) {
    if (e.completed && plays < 1000) {
      ++plays;
      h.engine->audio.play(empty, {3, 0, 0, again});
    }
  };
  h.engine->audio.play(empty, {3, 0, 0, again});
  h.wait(1000.0 / 60 * 10);
  EXPECT_LE(plays, 10);  // one restart per frame at most: the loop cannot spin
}

TEST_F(Anim, MixerStopCompletesAsNotFinishedAndReleaseStopsFirst) {
  h.addSound("audio/loop.mp3", 1000);
  auto s = h.engine->audio.loadSound("audio/loop.mp3", h.assets.file("audio/loop.mp3"));
  std::vector<bool> completions;
  auto note = [&](const plat::AudioEvent& e) { completions.push_back(e.completed); };
  EXPECT_EQ(h.engine->audio.play(s, {2, -1, 500, note}), 2);
  h.engine->audio.setVolume(2, 0.5);
  EXPECT_EQ(h.engine->audio.volume(2), 0.5);
  h.wait(5000);
  EXPECT_TRUE(h.engine->audio.isActive(2));
  h.engine->audio.stop(2);
  EXPECT_EQ(completions, std::vector<bool>{false});
  h.engine->audio.play(s, {4, 0, 0, note});
  h.engine->audio.release(s);
  EXPECT_FALSE(h.engine->audio.isActive(4));
  EXPECT_EQ(h.engine->audio.play(s, {4, 0, 0, note}), 0);  // released sounds play nothing
}

TEST_F(Anim, TouchesGoTopmostFirstUntilHandled) {
  auto view = h.engine->display.newGroup();
  h.engine->scenes.insert(view);
  std::vector<std::string> order;
  auto add = [&](const std::string& name, bool handles, bool listens = true) {
    auto r = h.engine->display.newRect(100, 100, 100, 100);
    r->name = name;
    if (listens)
      r->addListener(plat::EventType::Tap, [&order, name, handles](const plat::Event&) {
        order.push_back(name);
        return handles;
      });
    view->insert(r);
  };
  add("bottom", true);
  add("middle", false);
  add("silent", false, false);
  add("top", false);
  h.run("tap 100 100");
  EXPECT_EQ(order, (std::vector<std::string>{"top", "middle", "bottom"}));

  // Two fingers at once: each touch keeps its own track.
  int taps = 0;
  view->children()[0]->addListener(plat::EventType::Tap, [&](const plat::Event&) { return ++taps, true; });
  h.run("touch began 100 100 1");
  h.run("touch began 110 110 2");
  h.run("touch ended 110 110 2");
  h.run("touch ended 300 300 1");  // moved too far: not a tap
  EXPECT_EQ(taps, 1);  // only touch 2 was a tap
  EXPECT_EQ(std::count(order.begin(), order.end(), "bottom"), 2);
}

}  // namespace
