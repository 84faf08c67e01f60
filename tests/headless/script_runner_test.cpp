/*
 * Feeds text commands to the headless harness and checks what they do to virtual time, touches and
 * the printed state. The Script fixture shows one small scene whose listeners append to `seen`, so
 * a test can follow a command through hit testing to the object that heard it. h.run carries
 * commands that ought to succeed, while h.runner->run hands back the result so that a refusal can
 * be checked. The last test needs no scene and plays and records sound against the simulated
 * clock.
 */
#include "backend/headless/tone_recorder.h"
#include "platform/system/files.h"
#include "support/harness.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// One scene whose view holds two overlapping rects named "box", and a hidden one named "ghost".
struct OneScene : plat::Scene {
  // Set by the fixture's factory, so it is in place before create() runs; the listeners write
  // through it without a null check.
  std::vector<std::string>* log = nullptr;
  void create() override {
    for (int i = 0; i < 2; ++i) {
      auto r = std::make_shared<plat::Rect>(200, 200);
      // x is the centre: the rects span 400 to 600 and 450 to 650, so a point left of 450 hits
      // only the first and one right of 600 only the second, which is inserted later and lies on
      // top.
      r->x = 500 + 50 * i;
      r->y = 500;
      r->name = "box";
      r->addListener(plat::EventType::Tap, [this, i](const plat::Event&) {
        log->push_back("tap " + std::to_string(i));
        return true;
      });
      r->addListener(plat::EventType::Touch, [this](const plat::Event& e) {
        // The cast drops the fraction of x, so the tests pick paths whose steps fall on whole
        // numbers.
        log->push_back(std::string(plat::phaseName(e.phase)) + " " + std::to_string(static_cast<int>(e.x)));
        return false;
      });
      view()->insert(r);
    }
    // Stays in the view's list although it is hidden, so the state shows three objects while a tap
    // by this name still fails.
    auto ghost = std::make_shared<plat::Rect>(10, 10);
    ghost->name = "ghost";
    ghost->visible = false;
    view()->insert(ghost);
  }
};

struct Script : ::testing::Test {
  Harness h;
  std::vector<std::string> seen;
  Script() {
    h.engine->director.registerScene("one", [this] {
      auto s = std::make_unique<OneScene>();
      s->log = &seen;
      return s;
    });
    h.run("goto one");
    // Longer than one frame of 1000/60 ms, so the scene has had a frame before a test body begins;
    // each Script test therefore starts at t = 20.
    h.run("wait 20");
  }
};

// Neither 20 nor 1020 is a whole number of 1000/60 ms frames, so this fails if a wait is rounded
// to a frame border.
TEST_F(Script, WaitMovesVirtualTimeExactly) {
  EXPECT_DOUBLE_EQ(h.state()["t"].get<double>(), 20);
  h.run("wait 1000");
  EXPECT_DOUBLE_EQ(h.state()["t"].get<double>(), 1020);
  h.run("wait 0");
  EXPECT_DOUBLE_EQ(h.state()["t"].get<double>(), 1020);
}

TEST_F(Script, TapsGoToTheTopmostVisibleObjectOfThatName) {
  h.run("tap box");
  // Only the last entry is compared, because the tap logs its touch phases first.
  EXPECT_EQ(seen.back(), "tap 1");
  EXPECT_FALSE(h.runner->run("tap ghost").ok);
  EXPECT_FALSE(h.runner->run("tap nobody").ok);
  seen.clear();
  h.run("tap 420 500");  // only the lower box is under this point
  EXPECT_EQ(seen, (std::vector<std::string>{"began 420", "ended 420", "tap 0"}));
}

// Four steps over 40 units move 10 each, and each step takes one frame, so the clock ends at 20 +
// 66.67 ms. The lift repeats the last point, and no tap follows it although the whole path stays
// on the box.
TEST_F(Script, DragMovesOneFrameApartAndEndsAtTheLastPoint) {
  seen.clear();
  h.run("drag 610 500 650 500 4");  // only the upper box lies under this path
  EXPECT_EQ(seen, (std::vector<std::string>{"began 610", "moved 620", "moved 630", "moved 640", "moved 650", "ended 650"}));
  EXPECT_NEAR(h.state()["t"].get<double>(), 20 + 4 * 1000.0 / 60, 1e-6);
}

TEST_F(Script, SwipesReportTheirDirection) {
  std::vector<plat::SwipeDirection> dirs;
  // The lower box is stretched over x 0 to 2048 and y 0 to 1536, to give the swipes a surface to
  // run on.
  auto surface = h.engine->director.viewOf("one")->children()[0];
  surface->x = 1024;
  surface->y = 768;
  plat::as<plat::Rect>(surface)->w = 2048;
  plat::as<plat::Rect>(surface)->h = 1536;
  // The last swipe below covers 100 units, less than the 120 given here: it still reports an end,
  // but with the direction None.
  const auto swipes = h.engine->gesture.activate(surface, 120);
  surface->addListener(plat::EventType::Swipe, [&](const plat::Event& e) {
    if (e.swipePhase == plat::SwipePhase::Ended) dirs.push_back(e.direction);
    return true;
  });
  for (const char* c : {"swipe left", "swipe right", "swipe up", "swipe down", "swipe left 100"}) h.run(c);
  using enum plat::SwipeDirection;
  EXPECT_EQ(dirs, (std::vector<plat::SwipeDirection>{Left, Right, Up, Down, None}));
}

TEST_F(Script, BadCommandsAreErrorsAndStopTheScript) {
  // Covers unknown words, missing or malformed arguments, answers with no dialog open and a scene
  // nobody registered.
  for (const char* bad : {"fly", "wait", "wait -5", "wait soon", "tap 1", "touch sideways 1 2", "swipe diagonal",
                          "key back sideways", "answer OK", "dismiss", "goto nowhere", "goto one Spin"})
    EXPECT_FALSE(h.runner->run(bad).ok) << bad;
  EXPECT_TRUE(h.runner->run("# a comment").ok);
  EXPECT_TRUE(h.runner->run("").ok);

  // The unknown third command ends the run with 2, so the second "state" is never reached and just
  // one line is printed.
  std::istringstream script("wait 10\nstate\nfly away\nstate\n");
  std::ostringstream err;
  EXPECT_EQ(h.runner->runAll(script, err), 2);
  // rfind with position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(err.str().rfind("error:", 0), 0u);
  // Taken before the second script runs, since that one prints a state line of its own.
  const std::string printed = h.out.str();
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1);

  // "quit" ends the run with 0 before the unknown command after it can turn the result into an
  // error.
  std::istringstream quitting("state\nquit\nfly away\n");
  EXPECT_EQ(h.runner->runAll(quitting, err), 0);
}

// Numbers that are not finite, negative where a count or a length is meant, not decimal, or so
// large that the run would not end in reasonable time are refused before anything happens.
TEST_F(Script, AbsurdNumbersAreRefusedBeforeAnythingHappens) {
  const double before = h.state()["t"].get<double>();
  // A number has to fill its whole word: "10ms" and "1e" begin with valid digits and are refused
  // all the same.
  for (const char* bad : {"wait inf", "wait -inf", "wait nan", "wait 1e308", "wait 1e12", "wait 86400001", "wait 0x10",
                          "wait -0.5", "wait 1e", "wait 10ms", "tap nan 500", "tap 500 inf", "tap 1e9 500",
                          "touch began nan 1", "touch began 1 2 -1", "touch began 1 2 1.5", "touch began 1 2 1e9",
                          "drag 0 0 10 10 1e9", "drag 0 0 10 10 0", "drag 0 0 10 10 -3", "drag 0 0 10 10 2.5",
                          "drag nan 0 10 10", "swipe left -400", "swipe left inf", "swipe left 1e9"}) {
    auto r = h.runner->run(bad);
    EXPECT_FALSE(r.ok) << bad;
    EXPECT_FALSE(r.error.empty()) << bad;
  }
  // Compared exactly, because a refused command may not let even a part of a frame pass.
  EXPECT_EQ(h.state()["t"].get<double>(), before);
  EXPECT_TRUE(seen.empty());
  // The ordinary forms still work.
  for (const char* good : {"wait 60000", "wait 1.5", "wait +2", "wait 2.5e1", "tap -100 1600.5", "drag 0 0 10 10 1",
                           "touch began 1 2 1000", "touch ended 1 2 1000", "swipe right 0"})
    EXPECT_TRUE(h.runner->run(good).ok) << good;
}

// The engine's fields; the book adds its own (tests/shell/book_test.cpp).
TEST_F(Script, StateHasEveryEngineField) {
  h.addSound("audio/loop.mp3", 1000);
  auto s = h.engine->audio.loadSound("audio/loop.mp3", h.assets.file("audio/loop.mp3"));
  // The -1 makes the sound loop, so channel 3 is still busy when the state is printed.
  h.engine->audio.play(s, {3, -1, 500, nullptr});
  h.engine->dialogs.open("EXIT", "ARE YOU SURE?", {"NO", "YES"}, nullptr);
  h.run("state");
  auto st = nlohmann::json::parse(h.out.str());
  for (const char* f : {"t", "scene", "changing", "language", "scenes", "channels", "opacity", "view", "dialogs", "quit"})
    EXPECT_TRUE(st.contains(f)) << f;
  // Together with the list above this makes the set of fields exact: a field added to the engine's
  // state fails here until both are updated.
  EXPECT_EQ(st.size(), 10u) << st.dump();
  EXPECT_EQ(st["scene"], "one");
  EXPECT_EQ(st["channels"]["3"]["sound"], "audio/loop.mp3");
  EXPECT_EQ(st["channels"]["3"]["loop"], true);
  EXPECT_EQ(st["view"][0]["kind"], "rect");
  EXPECT_EQ(st["view"].size(), 3u);
  EXPECT_EQ(st["dialogs"][0]["buttons"][1]["label"], "YES");
  h.run("tap YES");  // dialog buttons are found first
  EXPECT_TRUE(h.state()["dialogs"].empty());
}

TEST(SimulatedDevices, SoundsLastTheirDecodedLengthAndRecordingsTheirTime) {
  Harness h;
  h.addSound("audio/verse.mp3", 1500);
  auto s = h.engine->audio.loadSound("audio/verse.mp3", h.assets.file("audio/verse.mp3"));
  std::vector<double> ends;
  // The 1 asks for one repeat, so the 1500 ms sound lasts 3000 ms: nothing has ended at 2990, and
  // by 3010 the end has been reported, at most one frame away from 3000.
  h.engine->audio.play(s, {3, 1, 0, [&](const plat::AudioEvent& e) { if (e.completed) ends.push_back(h.engine->clock.now()); }});
  h.wait(2990);
  EXPECT_TRUE(ends.empty());
  h.wait(20);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_NEAR(ends[0], 3000, 1000.0 / 60);

  h.recorder.start(h.documents.file("page_19.pcm"));
  h.wait(2000);
  h.recorder.stop([](bool) {});
  const std::string wav = *plat::readFile(h.documents.file("page_19.pcm"));
  // A 44-byte WAV header, then two seconds of kRate samples at two bytes each.
  EXPECT_EQ(wav.size(), 44u + 2u * headless::ToneRecorder::kRate * 2);
}

}  // namespace
