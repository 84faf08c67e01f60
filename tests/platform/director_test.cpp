#include "support/harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace testsupport;

namespace {

// A scene that keeps a counter across removals and a rect in its view.
struct CountingScene : plat::Scene {
  int creates = 0;
  std::vector<bool> holds;  // what hold() was told, in order
  void hold(bool held) override { holds.push_back(held); }
  void create() override {
    ++creates;
    auto r = std::make_shared<plat::Rect>(100, 100);
    r->name = "box";
    view()->insert(r);
  }
};

std::vector<std::string> phases(const Harness& h) {
  std::vector<std::string> out;
  for (const auto& e : h.events("scene")) out.push_back(e["scene"].get<std::string>() + ":" + e["phase"].get<std::string>());
  return out;
}

struct DirectorTest : ::testing::Test {
  Harness h;
  plat::Director& d = h.engine->director;
  DirectorTest() {
    for (const char* n : {"a", "b", "c"}) d.registerScene(n, [] { return std::make_unique<CountingScene>(); });
  }
  CountingScene& mod(const std::string& n) { return *static_cast<CountingScene*>(d.module(n)); }
};

TEST_F(DirectorTest, EveryEffectRunsThePhasesInOrder) {
  d.gotoScene("a");
  h.wait(20);
  std::string from = "a", to = "b";
  for (const char* name : {"FromRight", "FromLeft", "SlideLeft", "SlideDown", "SlideUp", "none"}) {
    h.trace.clear();
    d.gotoScene(to, *plat::effectFromName(name));
    const bool animated = std::string(name) != "none";
    if (animated) {
      h.wait(100);
      EXPECT_TRUE(d.changing()) << name;
      EXPECT_EQ(phases(h).back(), from + ":hide.will");
      // Touches during the effect are ignored.
      bool tapped = false;
      d.viewOf(to)->children()[0]->addListener(plat::EventType::Tap, [&](const plat::Event&) { return tapped = true; });
      h.run("tap 1024 768");
      h.run("tap 0 0");
      EXPECT_FALSE(tapped);
    }
    h.wait(600);
    EXPECT_FALSE(d.changing());
    std::vector<std::string> want = {to + ":show.will", from + ":hide.will", from + ":hide.did", to + ":show.did"};
    auto got = phases(h);
    got.erase(std::remove_if(got.begin(), got.end(), [](const std::string& s) { return s.find("create") != std::string::npos; }), got.end());
    EXPECT_EQ(got, want) << name;
    EXPECT_EQ(d.current(), to);
    EXPECT_EQ(d.previous(), from);
    EXPECT_EQ(d.viewOf(to)->x, 0);
    std::swap(from, to);
  }
}

// A renderer still reading the incoming page's pictures holds the effect at its start; released,
// the effect runs its whole length. A hold that lasts too long is given up.
TEST_F(DirectorTest, AHeldEffectWaitsAtItsStartThenRunsWhole) {
  d.gotoScene("a");
  h.wait(20);
  bool reading = true;
  d.holdEffect = [&](const plat::Group&) { return reading; };
  d.gotoScene("b", plat::Effect::FromRight);
  h.wait(300);
  ASSERT_TRUE(d.heldView());
  EXPECT_EQ(d.heldView(), d.viewOf("b"));
  EXPECT_EQ(d.viewOf("b")->x, 2048);  // still at its start, off the screen
  EXPECT_FALSE(d.effectMoved());
  reading = false;
  h.wait(1);  // the frame the effect starts in: nothing has moved yet
  EXPECT_FALSE(d.heldView());
  EXPECT_FALSE(d.effectMoved());
  EXPECT_EQ(d.viewOf("b")->x, 2048);
  h.wait(1);
  EXPECT_TRUE(d.effectMoved());
  h.wait(298);
  EXPECT_FALSE(d.heldView());
  EXPECT_TRUE(d.changing());  // 300 of its 400 ms run
  EXPECT_GT(d.viewOf("b")->x, 0);
  h.wait(150);
  EXPECT_FALSE(d.changing());
  EXPECT_FALSE(d.effectMoved());
  EXPECT_EQ(d.current(), "b");

  reading = true;  // never done: the effect runs after the longest hold
  d.gotoScene("a", plat::Effect::FromLeft);
  h.wait(d.maxEffectHoldMs + 500);
  EXPECT_FALSE(d.changing());
  EXPECT_EQ(d.current(), "a");
}

// A scene whose files are still on their way is made only once they are in: its go-to waits with
// the shown scene answering taps, go-tos asked for meanwhile follow it; a preload is put off, and
// dropped when the reader has moved on before the files came.
TEST_F(DirectorTest, AGoToWaitsForTheFilesOfItsSceneBeforeItBegins) {
  d.gotoScene("a");
  h.wait(20);
  std::set<std::string> coming = {"b", "c"};
  std::vector<std::pair<std::string, bool>> asked;
  d.holdCreate = [&](const std::string& scene, bool turn) {
    asked.emplace_back(scene, turn);
    return coming.contains(scene);
  };
  bool tapped = false;
  d.viewOf("a")->children()[0]->addListener(plat::EventType::Tap, [&](const plat::Event&) { return tapped = true; });
  d.gotoScene("b", plat::Effect::FromRight);
  d.gotoScene("c");  // follows b
  h.wait(500);
  EXPECT_EQ(d.waitingFor(), "b");
  EXPECT_FALSE(d.exists("b"));
  EXPECT_FALSE(d.changing());
  EXPECT_EQ(d.current(), "a");
  h.run("tap 10 10");
  EXPECT_TRUE(tapped) << "the shown scene still answers";
  coming.erase("b");
  h.wait(20);
  EXPECT_TRUE(d.changing());
  EXPECT_EQ(mod("b").creates, 1);
  h.wait(600);
  EXPECT_EQ(d.current(), "b");
  EXPECT_EQ(d.waitingFor(), "c");
  coming.clear();
  h.wait(20);
  EXPECT_EQ(d.current(), "c");
  EXPECT_EQ(asked.front(), (std::pair<std::string, bool>{"b", true}));

  for (const char* n : {"d", "e"}) d.registerScene(n, [] { return std::make_unique<CountingScene>(); });
  coming = {"d", "e"};
  asked.clear();
  d.loadScene("d");  // c's successor, put off
  d.loadScene("d");
  h.wait(100);
  EXPECT_FALSE(d.exists("d"));
  coming.erase("d");
  h.wait(20);
  EXPECT_EQ(mod("d").creates, 1) << "made once";
  EXPECT_TRUE(std::all_of(asked.begin(), asked.end(), [](const auto& a) { return a == std::pair<std::string, bool>{"d", false}; }));
  d.loadScene("e");
  d.gotoScene("d");
  coming.clear();
  h.wait(20);
  EXPECT_FALSE(d.exists("e")) << "a preload asked for under c is dropped once d is shown";
}

// A scene made while another is shown (its preloaded successor) is let go once the reader has
// gone elsewhere without showing it, and held again when that scene is shown again, or before
// it is shown itself.
TEST_F(DirectorTest, APreloadedSceneLeftUnshownIsLetGoTillItsPageComesBack) {
  d.gotoScene("a");
  d.loadScene("b");  // a's successor
  d.gotoScene("c");
  EXPECT_EQ(mod("b").holds, std::vector<bool>{false});
  EXPECT_EQ(mod("a").holds, std::vector<bool>{false}) << "a scene left is let go too";
  d.gotoScene("a");
  EXPECT_EQ(mod("a").holds, (std::vector<bool>{false, true}));
  EXPECT_EQ(mod("b").holds, (std::vector<bool>{false, true}));
  d.gotoScene("c");
  d.gotoScene("b", plat::Effect::FromRight);  // held as it comes in
  EXPECT_EQ(mod("b").holds, (std::vector<bool>{false, true, false, true}));
  h.wait(600);
  EXPECT_EQ(d.current(), "b");
  EXPECT_EQ(mod("b").holds.size(), 4u);
}

TEST_F(DirectorTest, RemovalRecyclesTheViewAndKeepsTheModule) {
  d.gotoScene("a");
  h.wait(20);
  d.loadScene("b");
  EXPECT_EQ(mod("b").creates, 1);
  d.removeScene("b");
  EXPECT_FALSE(d.exists("b"));
  h.wait(20);  // destruction waits for the frame's safe point
  EXPECT_FALSE(mod("b").view());
  d.gotoScene("b");
  h.wait(20);
  EXPECT_EQ(mod("b").creates, 2);
  EXPECT_EQ(phases(h).front(), "a:create");
}

TEST_F(DirectorTest, UnknownScenesLogOneLineAndDoNothing) {
  d.gotoScene("a");
  h.wait(20);
  d.gotoScene("nowhere");
  d.removeScene("nowhere");
  d.loadScene("nowhere");
  h.wait(20);
  EXPECT_EQ(d.current(), "a");
  EXPECT_GE(h.logs.size(), 1u);
}

TEST_F(DirectorTest, AControlTimerThatRemovesAndReentersTheShownSceneLeavesAWorkingPage) {
  d.gotoScene("a");
  h.wait(20);
  auto box = d.viewOf("a")->children()[0];
  int taps = 0;
  box->addListener(plat::EventType::Tap, [&](const plat::Event&) {
    h.engine->timers.after(0, [&] {
      d.removeScene("a");  // the shown scene
      d.gotoScene("a", plat::Effect::SlideLeft);
    });
    ++taps;
    return true;
  });
  h.run("tap box");
  h.wait(1000);
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(d.current(), "a");
  EXPECT_EQ(mod("a").creates, 2);
  h.run("tap box");  // the rebuilt view answers
  EXPECT_EQ(h.state()["view"].size(), 1u);
}

TEST_F(DirectorTest, AnEnteringSceneIsRemovedOnlyAfterItsEffectAndIsHiddenFirst) {
  d.gotoScene("a");
  h.wait(20);
  h.trace.clear();
  d.gotoScene("b", plat::Effect::SlideDown);
  h.wait(100);
  const auto entering = d.viewOf("b");
  // A timer of the page that is leaving enters "b" afresh while it slides in.
  d.removeScene("b");
  d.gotoScene("b", plat::Effect::SlideDown);
  while (d.changing() && d.current() == "a") {
    EXPECT_EQ(d.viewOf("b"), entering);
    h.wait(plat::Engine::kFrameMs);
  }
  h.wait(1000);
  EXPECT_EQ(d.current(), "b");
  EXPECT_EQ(mod("b").creates, 2);
  const std::vector<std::string> want = {"b:create",   "b:show.will", "a:hide.will", "a:hide.did", "b:show.did",
                                         "b:hide.will", "b:hide.did", "b:remove",    "b:create",   "b:show.will",
                                         "b:show.did"};
  EXPECT_EQ(phases(h), want);
}

TEST_F(DirectorTest, DuringAnEffectOnlyObjectsThatAnswerByDesignHearTouches) {
  d.gotoScene("a");
  h.wait(20);
  auto box = d.viewOf("a")->children()[0];  // 100 x 100 at the origin
  int boxTaps = 0, callTaps = 0, bTaps = 0;
  box->addListener(plat::EventType::Tap, [&](const plat::Event&) { return ++boxTaps > 0; });
  auto call = std::make_shared<plat::Rect>(100, 100);
  call->x = 300;
  call->answersDuringChanges = true;
  call->addListener(plat::EventType::Tap, [&](const plat::Event&) { return ++callTaps > 0; });
  d.viewOf("a")->insert(call);
  d.loadScene("b");
  d.viewOf("b")->children()[0]->addListener(plat::EventType::Tap, [&](const plat::Event&) { return ++bTaps > 0; });

  h.run("touch began 10 10 1");  // began before the change, lifted during it
  d.gotoScene("b", plat::Effect::FromRight);
  h.wait(50);
  h.run("touch ended 10 10 1");
  h.run("tap 10 10");
  h.run("tap 300 10");
  EXPECT_EQ(boxTaps, 0);
  EXPECT_EQ(callTaps, 1);
  h.run("touch began 300 10 2");  // began during the change, lifted after it
  h.wait(600);
  h.run("touch ended 300 10 2");
  EXPECT_EQ(callTaps, 1);
  EXPECT_EQ(bTaps, 0);
  h.run("tap 10 10");  // the change is over: the new scene answers
  EXPECT_EQ(bTaps, 1);
}

TEST_F(DirectorTest, AnObjectThatTookATouchHearsItEndWhereverItEnds) {
  d.gotoScene("a");
  h.wait(20);
  auto box = d.viewOf("a")->children()[0];
  std::vector<std::string> seen;
  box->addListener(plat::EventType::Touch, [&](const plat::Event& e) {
    static const char* const kNames[] = {"began", "moved", "ended", "cancelled"};
    seen.push_back(kNames[static_cast<int>(e.phase)]);
    return true;
  });
  h.run("touch began 10 10");
  h.run("touch moved 20 20");
  h.run("touch moved 500 500");  // off the box: not heard
  h.run("touch ended 600 600");
  h.run("touch began 500 500 3");
  h.run("touch moved 50 50 3");
  h.run("touch cancelled 700 700 3");
  EXPECT_EQ(seen, (std::vector<std::string>{"began", "moved", "ended", "moved", "cancelled"}));
  // An object that takes the touch's focus hears its end once.
  auto focusing = std::make_shared<plat::Rect>(50, 50);
  focusing->x = 400;
  int ends = 0;
  focusing->addListener(plat::EventType::Touch, [&](const plat::Event& e) {
    if (e.phase == plat::TouchPhase::Began) h.engine->input.setFocus(e.id, focusing);
    ends += e.phase == plat::TouchPhase::Ended;
    return true;
  });
  d.viewOf("a")->insert(focusing);
  h.run("drag 400 10 900 900 3");
  EXPECT_EQ(ends, 1);
  // A scene change takes a touch away: it ends as cancelled, whatever the finger does.
  seen.clear();
  h.run("touch began 10 10 4");
  d.gotoScene("b", plat::Effect::FromRight);
  h.wait(50);
  h.run("touch ended 10 10 4");
  EXPECT_EQ(seen, (std::vector<std::string>{"began", "cancelled"}));
}

TEST(Assets, HiResThresholdByDevice) {
  struct Case {
    std::string model;
    int portraitH;
    std::optional<double> want;
  };
  for (const auto& c : std::vector<Case>{{"iPad", 1024, 0.5}, {"iPad Air", 1024, 0.5}, {"iPad", 2048, std::nullopt},
                                         {"desktop", 2048, std::nullopt}, {"desktop", 1024, 0.4}, {"Pixel", 800, 0.4}})
    EXPECT_EQ(plat::hiResThreshold(c.model, c.portraitH), c.want) << c.model << " " << c.portraitH;

  ScratchDir root;
  root.write("images/a.png");
  root.write("images/a@2.png");
  root.write("images/b.png");
  plat::Assets assets(root.path());
  assets.configure("desktop", 1024, 768);  // 0.5 px per unit >= 0.4
  EXPECT_EQ(assets.image("images/a.png"), root.file("images/a@2.png"));
  EXPECT_EQ(assets.image("images/b.png"), root.file("images/b.png"));
  assets.configure("desktop", 2732, 2048);  // more than 1024 high: base images always
  EXPECT_EQ(assets.image("images/a.png"), root.file("images/a.png"));
  assets.configure("desktop", 640, 480);  // 0.3125 < 0.4
  EXPECT_EQ(assets.image("images/a.png"), root.file("images/a.png"));
}

}  // namespace
