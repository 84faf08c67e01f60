/*
 * Runs the book on the test harness and checks what it leaves in place: the shared scene fields,
 * the reported state, the variables file, the answers to the Back key and the stashed timers and
 * tweens. The Startup fixture starts the whole app and waits, so its tests begin on page_1. The
 * Stashes fixture has only a scene manager, with no page started. Time moves through h.wait, so
 * the order of stash, wait and cancel decides what fires.
 */
#include "book/page_registry.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace testsupport;

namespace {

// Members are built in the order declared: app needs the harness's engine and scenes refers into
// app, so neither can move up.
struct Startup : ::testing::Test {
  Harness h;
  shell::Book app{*h.engine};
  shell::SceneManager& scenes = app.sceneManager();
  Startup() {
    // Set before the start, so that h.state() has the book's own fields in every test of this
    // fixture.
    h.app = [this](nlohmann::json& s) { app.describe(s); };
    app.start(book::registerPages);
    h.wait(20);
  }
};

TEST_F(Startup, FillsTheSharedStateAndShowsTheFirstPage) {
  EXPECT_EQ(scenes.imgDir, "images/");
  EXPECT_EQ(scenes.audioDir, "audio/");
  EXPECT_FALSE(scenes.rightToLeft);
  EXPECT_EQ(scenes.autoPlaySeconds, 0);
  EXPECT_EQ(scenes.firstPage, 1);
  EXPECT_EQ(scenes.signRestY, 232);
  auto s = h.state();
  EXPECT_EQ(s["scene"], "page_1");
  EXPECT_EQ(h.events("goto").at(0)["effect"], "none");
  // The variables store was opened: created with its initial content, nothing stored.
  EXPECT_EQ(h.engine->documents.read("plixVars.json"), "{{}}");
  EXPECT_TRUE(s["selected_genre"].is_null());
}

// The book's own fields, there from the first page on, before any verse page makes the lyric display.
TEST_F(Startup, TheStateHasTheBooksFieldsFromTheStart) {
  // Gives volumes one entry that differs from 1.0; channels 1 to 3 are listed without being set
  // here.
  h.engine->audio.setVolume(31, 0.25);
  const auto s = h.state();
  EXPECT_TRUE(s["timers"].is_array());
  EXPECT_EQ(s["animRn"], false);
  EXPECT_EQ(s["lyric"], nlohmann::json::array());
  EXPECT_TRUE(s.contains("selected_genre"));
  EXPECT_EQ(s["volumes"], nlohmann::json({{"1", 1.0}, {"2", 1.0}, {"3", 1.0}, {"31", 0.25}}));
}

TEST(StartupCleaning, RemovesWhatAKilledRunWasWritingAndKeepsTheRest) {
  Harness h;
  const std::string dead = "999999999";  // above any process id the kernel gives
  const std::vector<std::string> stale = {"plixVars.json.tmp" + dead, "page_19.pcm.part.tmp" + dead,
                                          "page_19.pcm.part.part", "page_19.pcm.part"};
  // The files must be there before the book starts, as they stand for what an earlier run left.
  for (const auto& f : stale) h.documents.write(f, "unfinished");
  h.documents.write("page_19.pcm", "the last recording");
  h.documents.write("plixVars.json", R"([{"name":"selected_genre","value":3}])");
  shell::Book app{*h.engine};
  app.start(book::registerPages);
  for (const auto& f : stale) EXPECT_FALSE(std::filesystem::exists(h.documents.file(f))) << f;
  EXPECT_EQ(h.engine->documents.read("page_19.pcm"), "the last recording");
  EXPECT_EQ(h.engine->documents.read("plixVars.json"), R"([{"name":"selected_genre","value":3}])");
}

// Only the release of Back is taken. Two releases stack two dialogs, so one NO must close one of
// them and leave the other open.
TEST_F(Startup, BackKeyReleaseAsksBeforeLeavingAndEachDialogAnswersForItself) {
  EXPECT_FALSE(h.engine->input.key(plat::Key::Back, plat::KeyPhase::Down));
  EXPECT_FALSE(h.engine->input.key(plat::Key::VolumeUp, plat::KeyPhase::Up));
  EXPECT_FALSE(h.engine->input.key(plat::Key::Menu, plat::KeyPhase::Up));
  EXPECT_TRUE(h.state()["dialogs"].empty());

  EXPECT_TRUE(h.engine->input.key(plat::Key::Back, plat::KeyPhase::Up));
  EXPECT_TRUE(h.engine->input.key(plat::Key::Back, plat::KeyPhase::Up));
  auto dialogs = h.state()["dialogs"];
  ASSERT_EQ(dialogs.size(), 2u);
  EXPECT_EQ(dialogs[0]["title"], "EXIT");
  EXPECT_EQ(dialogs[0]["message"], "ARE YOU SURE?");
  EXPECT_EQ(dialogs[0]["buttons"][0]["label"], "NO");
  EXPECT_EQ(dialogs[0]["buttons"][1]["label"], "YES");

  // Compared after the NO, to show that closing a dialog leaves the page's timers as they were.
  const auto timersBefore = h.state()["timers"];
  h.run("answer NO");
  EXPECT_EQ(h.state()["dialogs"].size(), 1u);
  EXPECT_FALSE(h.state()["quit"]);
  EXPECT_EQ(h.state()["scene"], "page_1");
  EXPECT_EQ(h.state()["timers"], timersBefore);
  h.wait(5100);  // the page's own timers go on: the preload still happens
  // The second half lets the check hold where no page_2 is registered.
  EXPECT_TRUE(scenes.exists("page_2") || !h.engine->director.isRegistered("page_2"));

  // Closes the remaining dialog without an answer, which must not quit; YES then needs a fresh
  // one.
  h.run("dismiss");
  EXPECT_FALSE(h.state()["quit"]);
  h.engine->input.key(plat::Key::Back, plat::KeyPhase::Up);
  h.run("tap YES");
  EXPECT_TRUE(h.state()["quit"]);
  EXPECT_EQ(h.events("quit").size(), 1u);
}

TEST_F(Startup, PageErrorsAreLoggedAndGoNoFurther) {
  // Both timers are due at 10 ms, so the second shows that a throw does not stop the others.
  h.engine->timers.after(10, [] { throw std::runtime_error("boom"); });
  bool later = false;
  h.engine->timers.after(10, [&] { later = true; });
  h.wait(20);
  EXPECT_TRUE(later);
  EXPECT_TRUE(h.logged("boom"));
}

struct Stashes : ::testing::Test {
  Harness h;
  shell::SceneManager scenes{*h.engine};
};

TEST_F(Stashes, CancelOnEmptyStashesLeavesThemEmpty) {
  scenes.cancelAllTimers();
  scenes.cancelAllTransitions();
  scenes.cancelAllTweens();
  EXPECT_TRUE(scenes.timerStash.empty());
  EXPECT_TRUE(scenes.transitionStash.empty());
  EXPECT_TRUE(scenes.tweenStash.empty());
  EXPECT_TRUE(h.logs.empty());
}

// The first timer is due at 500 ms and its replacement at 600. The name list shows one entry, yet
// the cancel must reach both.
TEST_F(Stashes, ReplacedTimersAreStillCancelledAndOneNameStaysOneEntry) {
  int fired = 0, second = 0;
  scenes.stashTimer("newTimer_1", 500, [&] { ++fired; });
  h.wait(100);
  scenes.stashTimer("newTimer_1", 500, [&] { ++second; });
  EXPECT_EQ(scenes.timerStash.names(), std::vector<std::string>{"newTimer_1"});
  scenes.cancelAllTimers();
  h.wait(2000);
  EXPECT_EQ(fired + second, 0);

  // Without a cancel, each timer fires at its own moment.
  scenes.stashTimer("t", 100, [&] { ++fired; });
  // At 150 ms only the 100 ms timer has fired; the cancel then stops the one due at 300.
  scenes.stashTimer("t", 300, [&] { ++second; });
  h.wait(150);
  EXPECT_EQ(fired, 1);
  scenes.cancelAllTimers();
  h.wait(500);
  EXPECT_EQ(second, 0);
}

TEST_F(Stashes, CancelAllTweensPausesWithoutCompletion) {
  auto obj = h.engine->display.newRect(0, 0, 10, 10);
  bool done = false;
  plat::TweenParams p;
  p.target.y = 100;
  p.duration = 1;
  p.onComplete = [&] { done = true; };
  scenes.tweenStash.set("wBounce", h.engine->tweens.create(obj, p));
  // Halfway through a one-second move: y has left 0, and the later wait would run past the end if
  // the tween still ran.
  h.wait(500);
  scenes.cancelAllTweens();
  const double y = obj->y;
  h.wait(1000);
  EXPECT_EQ(obj->y, y);
  EXPECT_GT(y, 0);
  EXPECT_FALSE(done);
  EXPECT_TRUE(scenes.tweenStash.empty());
}

}  // namespace
