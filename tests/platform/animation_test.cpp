/*
 * Tests the engine's time-driven parts (transitions, tweens, timers and the audio mixer) and the
 * delivery of touches to display objects. Most tests start something on a shared rectangle,
 * advance the harness clock with wait, and compare the object's properties or the callbacks noted
 * so far with values worked out from the elapsed time. Transitions take their times in
 * milliseconds, tweens in seconds. Checks made partway through allow a small tolerance, since
 * values move only when a frame runs.
 */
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
  // Counts only when the callback is handed the very object that was moved.
  p.onComplete = [&](plat::DisplayObject* o) { done += o == box.get(); };
  h.engine->transitions.to(box, p);
  h.wait(500);
  // Half of the 1000 ms has passed, so x is near 50 on its way from 0 to 100 and alpha near 0.5 on
  // its way from 1 to 0.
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
  // Cancelling a second time must be harmless.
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

// A start read when the tween was created would be 0 and give 50 at the first check. Read after
// the delay it is 40, and halfway to 100 is 70. The repeat count covers the way out and the way
// back as two half-cycles, so the tween ends 2.5 s after creation, back at 40.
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
  // The pause lasts longer than the whole tween, so paused time that still counted would show.
  // After the resume 750 ms are left, which the 800 ms wait covers.
  h.wait(2000);
  EXPECT_EQ(box->x, x);
  t.resume();
  h.wait(800);
  EXPECT_EQ(box->x, 100);
}

TEST_F(Anim, MixerFailedSoundsPlayNothingAndCompletionsWaitAFrame) {
  auto missing = h.engine->audio.loadSound("audio/none.mp3", "");
  // play returns the channel it used, or 0 when nothing was played.
  EXPECT_EQ(h.engine->audio.play(missing, {3, 0, 0, nullptr}), 0);
  EXPECT_FALSE(h.engine->audio.isActive(3));

  h.addSound("audio/empty.mp3", 0);
  auto empty = h.engine->audio.loadSound("audio/empty.mp3", h.assets.file("audio/empty.mp3"));
  int plays = 0;
  // Declared before it is assigned because the lambda passes itself on to the next play.
  std::function<void(const plat::AudioEvent&)> again;
  again = [&](const plat::AudioEvent& e) {
    // The cap of 1000 ends the loop if completions ever came at once inside play, so the test
    // would fail on the count instead of never ending.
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
  // The -1 makes the sound repeat without end: a sound of 1000 ms is still active after 5000 ms.
  EXPECT_EQ(h.engine->audio.play(s, {2, -1, 500, note}), 2);
  h.engine->audio.setVolume(2, 0.5);
  EXPECT_EQ(h.engine->audio.volume(2), 0.5);
  h.wait(5000);
  EXPECT_TRUE(h.engine->audio.isActive(2));
  h.engine->audio.stop(2);
  // The completion has already run when stop returns, with no wait in between, and it reports
  // false because the sound was cut off.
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
  // Adds a rectangle at the same spot as the others, so the one added last lies on top. The
  // listener copies name and handles, which are gone once add returns, but refers to order, which
  // outlives it.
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
  // The tap passes through top and middle, which return false, and through silent, which has no
  // listener. It ends at bottom, which returns true.
  EXPECT_EQ(order, (std::vector<std::string>{"top", "middle", "bottom"}));

  // Two fingers at once: each touch keeps its own track.
  int taps = 0;
  view->children()[0]->addListener(plat::EventType::Tap, [&](const plat::Event&) { return ++taps, true; });
  h.run("touch began 100 100 1");
  h.run("touch began 110 110 2");
  h.run("touch ended 110 110 2");
  h.run("touch ended 300 300 1");  // moved too far: not a tap
  EXPECT_EQ(taps, 1);  // only touch 2 was a tap
  // Once from the single tap above and once from touch 2: the listener added later does not
  // replace the first.
  EXPECT_EQ(std::count(order.begin(), order.end(), "bottom"), 2);
}

TEST_F(Anim, EverythingDueInAFrameRunsInDueOrderTiesInSchedulingOrder) {
  // One frame holds a transition end, a tween end and two timers, scheduled out of due order.
  h.wait(100);
  const double t0 = h.engine->clock.now();
  std::vector<std::pair<std::string, double>> ran;
  auto note = [&](const std::string& what) { ran.emplace_back(what, h.engine->clock.now()); };
  h.engine->timers.after(40, [&] { note("timer 40"); });
  plat::TransitionParams p;
  p.props.x = 5;
  p.time = 30;
  p.onComplete = [&](plat::DisplayObject*) { note("transition 30"); };
  h.engine->transitions.to(box, p);
  plat::TweenParams tw;
  tw.target.y = 5;
  tw.duration = 0.035;
  tw.onComplete = [&] { note("tween 35"); };
  h.engine->tweens.create(box, tw);
  h.engine->timers.after(30, [&] { note("timer 30"); });  // ties with the transition, scheduled after it
  // One frame spans all four due times. The callbacks must still see the clock at their own due
  // moment, such as t0 + 30, and not at the frame's end, t0 + 50.
  h.engine->frame(t0 + 50);
  const std::vector<std::pair<std::string, double>> want = {
      {"transition 30", t0 + 30}, {"timer 30", t0 + 30}, {"tween 35", t0 + 35}, {"timer 40", t0 + 40}};
  ASSERT_EQ(ran.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(ran[i].first, want[i].first) << i;
    EXPECT_NEAR(ran[i].second, want[i].second, 1e-9) << want[i].first;
  }
  EXPECT_EQ(box->x, 5);
  EXPECT_EQ(box->y, 5);

  // A completion that starts the next step counts from its own moment, so chains do not drift.
  std::vector<double> ends;
  // Starts the next 70 ms step from within the completion of the last, until 30 have ended. At 60
  // frames a second, steps counted from the frame that noticed the end would take five frames,
  // about 83 ms, and the chain would end near 2500 ms instead of 2100.
  std::function<void(plat::DisplayObject*)> again = [&](plat::DisplayObject* o) {
    ends.push_back(h.engine->clock.now());
    if (ends.size() < 30) {
      plat::TransitionParams q;
      q.props.x = o->x + 1;
      q.time = 70;
      q.onComplete = again;
      h.engine->transitions.to(box, q);
    }
  };
  const double start = h.engine->clock.now();
  plat::TransitionParams first;
  first.props.x = box->x + 1;
  first.time = 70;
  first.onComplete = again;
  h.engine->transitions.to(box, first);
  h.wait(3000);
  ASSERT_EQ(ends.size(), 30u);
  EXPECT_NEAR(ends.back(), start + 30 * 70, 1e-6);
}

TEST_F(Anim, TransitionsCancelledWithinAGroupLeaveOthersRunning) {
  auto view = h.engine->display.newGroup();
  auto inner = h.engine->display.newGroup();
  view->insert(inner);
  auto mine = h.engine->display.newRect(0, 0, 5, 5);
  inner->insert(mine);
  auto theirs = h.engine->display.newRect(0, 0, 5, 5);
  plat::TransitionParams p;
  p.props.x = 100;
  p.time = 1000;
  auto a = h.engine->transitions.to(mine, p);
  auto b = h.engine->transitions.to(theirs, p);
  // The cancel reaches mine through the nested group, while theirs is in no group and runs on. No
  // frame has run yet, so mine stays at 0.
  h.engine->transitions.cancelWithin(*view);
  EXPECT_FALSE(a.running());
  EXPECT_TRUE(b.running());
  h.wait(1100);
  EXPECT_EQ(theirs->x, 100);
  EXPECT_EQ(mine->x, 0);
}

}  // namespace
