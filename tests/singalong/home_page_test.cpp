/*
 * Checks the five home pages on the headless engine: where their controls and swipes lead, which
 * sounds play on which channels, how the sign bounces, and what is stopped when a home is left.
 * Most tests run a table of cases through the same steps: show() enters the home and clears the
 * trace, a tap or swipe follows, and a wait lets delays and effects finish before the page and the
 * trace are read. One engine serves all cases of a test, so scenes built in an earlier case may
 * still stand in a later one.
 */
#include "farm/farm_kit.h"
#include "home_fixture.h"

#include <set>

using namespace testsupport;

namespace {

using HomePages = HomeBook;

const std::vector<std::string> kHomes = {"page_1", "page_6", "page_10", "page_14", "page_20"};

TEST_F(HomePages, PlayLeadsToThePlayTargetWithSlideLeft) {
  struct Case {
    std::string home, control, target;
  };
  // page_20 has no PLAY_label case because that label is silent there. Its icon leads to page_23,
  // while a left swipe on the same home turns to page_21.
  const std::vector<Case> cases = {
      {"page_1", "PLAY_label", "page_2"},   {"page_1", "play_icon", "page_2"},   {"page_6", "PLAY_label", "page_7"},
      {"page_6", "play_icon", "page_7"},    {"page_10", "PLAY_label", "page_11"}, {"page_10", "play_icon", "page_11"},
      {"page_14", "PLAY_label", "page_15"}, {"page_14", "play_icon", "page_15"}, {"page_20", "play_icon", "page_23"},
  };
  for (const auto& c : cases) {
    show(c.home);
    h.run("tap " + c.control);
    h.wait(1000);
    EXPECT_EQ(shown(), c.target) << c.home << " " << c.control;
    EXPECT_EQ(gotos(), std::vector<std::string>{c.target + " SlideLeft"}) << c.home << " " << c.control;
    const auto p = plays();
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p[0]["sound"], "audio/digital_next_button.wav");
    // The click keeps off the home's loop: page_1 clicks on 2 and loops on 3, the other homes
    // click on 1 and loop on 2.
    EXPECT_EQ(p[0]["ch"], c.home == "page_1" ? 2 : 1) << c.home;
  }
}

TEST_F(HomePages, MusicIconThenPlayWithinItsDelayEndsOnTheVersePage) {
  for (const auto& [home, verse] : std::vector<std::pair<std::string, std::string>>{
           {"page_6", "page_7"}, {"page_10", "page_11"}, {"page_14", "page_15"}}) {
    show(home);
    h.run("tap music_icon");
    h.wait(100);
    h.run("tap music_icon");  // a second timer under the same name
    h.wait(100);
    // Play comes 200 ms after the first music tap, while the change to select is still waiting.
    // The long wait then outlasts both music timers, so one left alive would show up as a further
    // goto.
    h.run("tap PLAY_label");
    h.wait(3000);
    EXPECT_EQ(shown(), verse) << home;
    EXPECT_EQ(gotos(), std::vector<std::string>{verse + " SlideLeft"}) << home;
  }
}

TEST_F(HomePages, TwoTapsOnOneControlChangeThePageOnce) {
  show("page_1");
  h.run("tap play_icon");
  // No wait lies between the taps, so the second arrives before the first has finished changing
  // the page.
  h.run("tap play_icon");
  h.wait(1000);
  EXPECT_EQ(plays().size(), 2u);  // two clicks
  EXPECT_EQ(gotos(), std::vector<std::string>{"page_2 SlideLeft"});
}

TEST_F(HomePages, PreloadedTargetIsRemovedAndRebuiltBeforeItIsEntered) {
  show("page_1");
  // Long enough for the preload to build page_2 in advance; without it the phases below would not
  // begin with a remove.
  h.wait(5000);
  ASSERT_TRUE(scenes.exists("page_2"));
  h.trace.clear();
  h.run("tap PLAY_label");
  h.wait(1000);
  auto phases = scenePhases(h);
  // Drops the phases after the sixth. If there were fewer, resize() pads with empty strings and
  // the comparison fails.
  phases.resize(6);
  EXPECT_EQ(phases, (std::vector<std::string>{"page_2:remove", "page_2:create", "page_2:show.will",
                                                      "page_1:hide.will", "page_1:hide.did", "page_2:show.did"}));
}

TEST_F(HomePages, SilentControlsDoNothing) {
  for (const auto& home : kHomes) {
    show(home);
    std::vector<std::string> taps = {"tap 200 1480", "tap SHOP_label", "tap HELP_label", "tap ABOUT_label"};
    // On page_1 these two icons do open help and about, so they are left out there.
    if (home != "page_1") taps.insert(taps.end(), {"tap help_icon", "tap about_icon"});
    if (home == "page_20") taps.push_back("tap PLAY_label");
    for (const auto& t : taps) h.run(t);
    // One wait serves the whole batch of taps and gives a delayed page change time to show itself.
    h.wait(1500);
    EXPECT_EQ(shown(), home);
    EXPECT_TRUE(gotos().empty()) << home;
    EXPECT_TRUE(plays().empty()) << home;
  }
}

TEST_F(HomePages, MusicLabelAndIconSlideOppositeWaysOnHipHopAndStandard) {
  struct Case {
    std::string home, control, effect;
  };
  // Label and icon both end on select, so only the effect tells them apart, and the two homes pair
  // them the opposite way round.
  for (const auto& c : std::vector<Case>{{"page_20", "MUSIClabel", "SlideUp"},
                                         {"page_20", "music_icon", "SlideDown"},
                                         {"page_1", "MUSIClabel", "SlideDown"},
                                         {"page_1", "music_icon", "SlideUp"}}) {
    show(c.home);
    h.run("tap " + c.control);
    h.wait(1000);
    EXPECT_EQ(shown(), "select") << c.home << " " << c.control;
    EXPECT_EQ(gotos(), std::vector<std::string>{"select " + c.effect}) << c.home << " " << c.control;
  }
}

TEST_F(HomePages, ShopAndTheStandardHomesInfoButtonsSlideDownWithTheClickOnChannelTwo) {
  struct Case {
    std::string home, control, target;
  };
  std::vector<Case> cases = {{"page_1", "help_icon", "help"}, {"page_1", "about_icon", "about"}};
  // Adds the shop button of each home, which makes seven cases with the two above.
  for (const auto& home : kHomes) cases.push_back({home, "More_Apps", "more_apps"});
  for (const auto& c : cases) {
    show(c.home);
    h.run("tap " + c.control);
    h.wait(1000);
    EXPECT_EQ(gotos(), std::vector<std::string>{c.target + " SlideDown"}) << c.home << " " << c.control;
    EXPECT_EQ(plays().at(0)["ch"], 2) << c.home << " " << c.control;
  }
}

TEST_F(HomePages, HipHopGroupsLeaveTheButtonsInPlace) {
  show("page_20");
  for (const auto& [group, keys] : std::vector<std::pair<std::string, std::vector<std::string>>>{
           {"gp_music_icon_59", {"MUSIClabel", "music_icon"}}, {"gp_play_icon_84", {"PLAY_label", "play_icon"}}}) {
    auto g = named(group);
    ASSERT_TRUE(g) << group;
    for (const auto& k : keys) {
      auto o = named(k);
      ASSERT_TRUE(o);
      EXPECT_EQ(o->parent(), g.get());
      const auto b = o->worldBounds();
      // The record holds where the page placed the button when it was built. The reference cast
      // throws if the module is no framework::Page, and at() throws if the key is unknown, so
      // neither can pass unnoticed.
      const auto& record = dynamic_cast<const framework::Page&>(*h.engine->director.module("page_20")).records.at(k);
      // World bounds take in the group's own transform, so a group that shifted its children would
      // move this centre off the built point.
      EXPECT_NEAR((b.left + b.right) / 2, record.builtX, 1e-9) << k;
      EXPECT_NEAR((b.top + b.bottom) / 2, record.builtY, 1e-9) << k;
    }
  }
  // The groups lie on top of the bar.
  auto view = h.engine->director.viewOf("page_20");
  // A higher index lies nearer the front, so the order upwards is about_icon, the music group, the
  // play group.
  EXPECT_GT(view->indexOf(named("gp_music_icon_59").get()), view->indexOf(named("about_icon").get()));
  EXPECT_GT(view->indexOf(named("gp_play_icon_84").get()), view->indexOf(named("gp_music_icon_59").get()));
}

TEST_F(HomePages, LoopsPlayOnTheirChannelsAtTheirVolumesAndRhythmAndBluesHasNoChicks) {
  struct Case {
    std::string home, loop;
    int channel;
    double volume;
    bool chicks;
  };
  for (const auto& c : std::vector<Case>{{"page_1", "audio/traditional/traditional_loop.mp3", 3, 1, true},
                                         {"page_6", "audio/rock/rock_loop.mp3", 2, 1, true},
                                         {"page_10", "audio/rb/rb_loop.mp3", 2, 0.7, false},
                                         {"page_14", "audio/gospel/gospel_loop.mp3", 2, 1, true},
                                         {"page_20", "audio/hiphop/hiphop_loop.mp3", 2, 1, true}}) {
    show("page_3");  // page_1 still exists from start-up: it is entered again without create
    // Called directly because show() would clear the trace 20 ms after entry and could drop the
    // loop's play event, which is checked below.
    scenes.gotoScene(c.home);
    h.wait(1000);
    const auto channels = h.state()["channels"];
    ASSERT_TRUE(channels.contains(std::to_string(c.channel))) << c.home;
    const auto ch = channels[std::to_string(c.channel)];
    EXPECT_EQ(ch["sound"], c.loop);
    EXPECT_EQ(ch["loop"], true);
    // Read 1000 ms after entry, when the 500 ms fade is over, so this is the final volume.
    EXPECT_DOUBLE_EQ(ch["volume"].get<double>(), c.volume) << c.home;
    EXPECT_EQ(channels.size(), 1u) << c.home;
    const auto p = plays();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0]["fade"], 500);
    EXPECT_EQ(p[0]["loops"], -1);
    EXPECT_EQ(static_cast<bool>(named("chick_1")), c.chicks) << c.home;
  }
}

TEST_F(HomePages, SwipesTurnToTheBooksNeighbours) {
  struct Case {
    std::string home, swipe, to, effect;
  };
  // An empty effect means that the swipe asks for no page change. Neighbours do not simply follow
  // the page numbers: page_6 turns back to select.
  for (const auto& c : std::vector<Case>{{"page_1", "right", "page_1", ""},
                                         {"page_6", "right", "select", "FromLeft"},
                                         {"page_10", "right", "page_9", "FromLeft"},
                                         {"page_14", "right", "page_13", "FromLeft"},
                                         {"page_20", "right", "page_19", "FromLeft"},
                                         {"page_1", "left", "page_2", "FromRight"},
                                         {"page_20", "left", "page_21", "FromRight"}}) {
    show(c.home);
    h.run("swipe " + c.swipe);
    h.wait(1000);
    EXPECT_EQ(shown(), c.to) << c.home << " " << c.swipe;
    EXPECT_EQ(gotos(), c.effect.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.to + " " + c.effect});
  }
}

// The sign group's height at moments after the page was shown.
std::vector<double> signCourse(HomeBook& t) {
  // Takes eight samples 400 ms apart, from 0 to 2800 ms after the call. A missing sign gives -1,
  // so the list keeps its length and two courses can be compared index by index.
  std::vector<double> ys;
  for (int i = 0; i < 8; ++i) {
    auto sign = t.named("gp_plenko_21");
    ys.push_back(sign ? sign->y : -1);
    t.h.wait(400);
  }
  return ys;
}

TEST_F(HomePages, ReturningToARemovedHomeReplaysTheBounceFromTheStart) {
  show("page_6");
  const auto first = signCourse(*this);
  EXPECT_DOUBLE_EQ(first[0], 232);
  EXPECT_GT(*std::max_element(first.begin(), first.end()), 300);  // it drops
  show("page_7");  // removes its neighbour page_6
  ASSERT_FALSE(scenes.exists("page_6"));
  show("page_6");
  const auto again = signCourse(*this);
  // Both courses start 20 ms after entry on the virtual clock, so the samples fall at the same
  // moments of the bounce and must agree almost exactly.
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_NEAR(again[i], first[i], 1e-6) << i;
}

TEST_F(HomePages, HideStopsItsSoundsAndTimersAndLeavesTheNextPageUnbuilt) {
  show("page_1");
  h.wait(1000);
  show("select");
  EXPECT_FALSE(h.engine->audio.isActive(3));
  EXPECT_TRUE(scenes.tweenStash.empty());  // the standard home cancels its tweens
  // The home was left about a second after entry, and the preload test above finds page_2 built
  // after five, so this wait passes the moment a surviving timer would have fired.
  h.wait(6000);
  EXPECT_FALSE(scenes.exists("page_2"));  // the preload was cancelled with the page's timers
  show("page_6");
  h.wait(1000);
  show("page_3");  // not a neighbour: page_6 stays
  EXPECT_FALSE(h.engine->audio.isActive(2));
  EXPECT_FALSE(scenes.tweenStash.empty());  // the other homes leave the bounce tweens to the next clean-up
  auto home = h.engine->director.viewOf("page_6");
  ASSERT_TRUE(home);
  // page_6 is hidden but not removed, so its children named Layer_3 can still be counted; a
  // respawn during the long wait would change the number.
  auto strips = [&] {
    return std::count_if(home->children().begin(), home->children().end(), [](const auto& c) { return c->name == "Layer_3"; });
  };
  const auto before = strips();
  h.wait(20000);
  EXPECT_EQ(strips(), before) << "the cloud respawn timer was cancelled";
  EXPECT_FALSE(home->named("Shape_1")->hasListener(plat::EventType::Swipe));
}

TEST_F(HomePages, AFingerLiftedFromABarControlWhileThePageLeavesStartsNothing) {
  // A finger rests on a control while the page changes; it is lifted during the effect.
  struct Case {
    std::string scene, trigger, resting;
    double liftAfterMs;
    std::string target;
  };
  // The lift has to fall inside the page change. NFarmer_On waits 500 ms before its change begins,
  // so the finger lifts at 600 ms; where the change starts sooner, 200 ms is enough.
  const std::vector<Case> cases = {
      {"page_1", "swipe left", "More_Apps", 200, "page_2 FromRight"},
      {"page_6", "tap music_icon", "MUSIClabel", 600, "select SlideDown"},
      {"page_10", "swipe left", "More_Apps", 200, "page_11 FromRight"},
      {"page_14", "tap PLAY_label", "music_icon", 200, "page_15 SlideLeft"},
      {"page_20", "swipe left", "More_Apps", 200, "page_21 FromRight"},
      {"select", "tap NFarmer_On", "help_icon", 600, "page_1 SlideDown"},
  };
  for (const auto& c : cases) {
    // A scene left standing by an earlier case is taken down first, so that each case starts from
    // a newly built one.
    if (scenes.exists(c.scene)) scenes.removeScene(c.scene);
    show(c.scene);
    h.wait(600);
    // Measured before the trigger, since named() looks in the current scene and the finger must
    // come down and lift at the same spot.
    const auto b = named(c.resting)->worldBounds();
    const std::string at = std::to_string((b.left + b.right) / 2) + " " + std::to_string((b.top + b.bottom) / 2);
    h.run("touch began " + at + " 1");
    h.run(c.trigger);
    h.wait(c.liftAfterMs);
    // Guards the case itself: if the change had not begun or was already over, the lift would test
    // nothing.
    ASSERT_TRUE(h.engine->director.changing()) << c.scene;
    h.run("touch ended " + at + " 1");
    h.wait(2500);
    EXPECT_EQ(gotos(), std::vector<std::string>{c.target}) << c.scene;
    const std::string target = c.target.substr(0, c.target.find(' '));
    EXPECT_EQ(shown(), target) << c.scene;
    // Every scene shown was hidden before it went.
    std::set<std::string> showing;
    // Replays the scene events in order. A name joins the set at show.will and leaves it at
    // hide.did, so one still in the set at its remove was torn down while showing.
    for (const auto& e : h.events("scene")) {
      const std::string scene = e["scene"], phase = e["phase"];
      if (phase == "show.will") showing.insert(scene);
      if (phase == "hide.did") showing.erase(scene);
      if (phase == "remove") {
        EXPECT_FALSE(showing.count(scene)) << c.scene << ": " << scene << " went unhidden";
      }
    }
  }
}

}  // namespace
