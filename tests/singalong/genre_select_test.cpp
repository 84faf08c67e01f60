/*
 * Drives the genre chooser, the scene "select", on the headless engine: a test taps a farmer or
 * bar control, moves the virtual clock on, and checks the scene reached, the page changes, the
 * clicks and the genre kept. show() enters a scene, waits 20 ms and clears the trace, so gotos()
 * and plays() report only what came later. The genre is looked at in three places: the scene
 * manager, the automation state and the document plixVars.json.
 */
#include "home_fixture.h"

using namespace testsupport;
using nlohmann::json;

namespace {

struct GenreChooser : HomeBook {
  // Reads the document afresh on each call and gives a null JSON value when there is none, so
  // results from before and after a tap can be compared.
  json stored() const {
    auto text = h.engine->documents.read("plixVars.json");
    return text ? json(*text) : json();
  }
  json storedGenre() const { return h.state()["selected_genre"]; }
};

TEST_F(GenreChooser, EachFarmerLeadsHomeAfterItsDelayAndStoresItsGenre) {
  struct Case {
    std::string farmer, home;
    double delayMs;
    json genre;
  };
  for (const auto& c : std::vector<Case>{{"NFarmer_On", "page_1", 500, 1},
                                         {"GFarmer_On", "page_14", 500, 2},
                                         {"RB_Farmer_On", "page_10", 500, 4},
                                         {"RFarmer", "page_6", 0, 5}}) {
    show("select");
    h.run("tap " + c.farmer);
    EXPECT_EQ(scenes.selectedGenre, c.genre) << c.farmer;
    EXPECT_EQ(storedGenre(), c.genre) << "stored at once";
    const auto p = plays();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0]["ch"], 1);
    // Stops 50 ms short of a 500 ms delay, so at 450 ms no page change may have been asked for.
    // The rock farmer has no delay, and its change must be there after 20 ms.
    h.wait(c.delayMs > 0 ? c.delayMs - 50 : 20);
    EXPECT_EQ(gotos().empty(), c.delayMs > 0) << c.farmer;
    h.wait(1000);
    EXPECT_EQ(shown(), c.home);
    EXPECT_EQ(gotos(), std::vector<std::string>{c.home + " SlideDown"});
  }
}

TEST_F(GenreChooser, HipHopFarmerStoresNothing) {
  show("select");
  // Rock goes first so that a known genre, 5, is in place; the hip-hop tap must leave it and the
  // whole document as they were.
  h.run("tap RFarmer");
  h.wait(1000);
  show("select");
  const json before = stored();
  h.run("tap HFarmer_On");
  h.wait(1000);
  EXPECT_EQ(shown(), "page_20");
  EXPECT_EQ(scenes.selectedGenre, 5);
  EXPECT_EQ(stored(), before);
}

TEST_F(GenreChooser, TwoFarmersWithinTheDelayOpenTheFirstAndStoreTheLast) {
  show("select");
  h.run("tap GFarmer_On");
  // The second tap falls inside the first one's 500 ms. The first timer still opens page_14, and
  // the second, due at 700 ms, adds no page change, though its tap has already stored genre 1.
  h.wait(200);
  h.run("tap NFarmer_On");
  h.wait(2000);
  EXPECT_EQ(shown(), "page_14");
  EXPECT_EQ(gotos(), std::vector<std::string>{"page_14 SlideDown"});
  EXPECT_EQ(storedGenre(), 1);
  // The rock farmer tapped during another farmer's delay opens the rock home at once.
  show("select");
  h.run("tap GFarmer_On");
  h.wait(100);
  h.run("tap RFarmer");
  h.wait(2000);
  EXPECT_EQ(shown(), "page_6");
  EXPECT_EQ(gotos(), std::vector<std::string>{"page_6 SlideDown"});
}

TEST_F(GenreChooser, StartsFromOneAndReadsTheStoredGenreAtEachCreate) {
  show("select");
  EXPECT_EQ(scenes.selectedGenre, 1);  // nothing stored yet
  app.variables().set("selected_genre", 4);
  show("page_6");  // removes select
  show("select");
  EXPECT_EQ(scenes.selectedGenre, 4);
}

// The chooser's view as the state shows it.
json chooserView(GenreChooser& t) {
  // Going by page_6 takes the chooser down, so the view compared is newly built and not one still
  // standing.
  t.show("page_6");
  t.show("select");
  return t.h.state()["view"];
}

TEST_F(GenreChooser, LooksTheSameWhateverIsStored) {
  const json fresh = chooserView(*this);
  app.variables().set("selected_genre", 5);
  EXPECT_EQ(chooserView(*this), fresh);
  h.engine->documents.write("plixVars.json", "damaged");
  EXPECT_EQ(chooserView(*this), fresh);
  std::vector<std::string> keys;
  for (const auto& l : fresh) keys.push_back(l["key"]);
  // Bottom to top: backdrop first, the standard farmer and the chicks last.
  EXPECT_EQ(keys.front(), "Sky");
  EXPECT_EQ(keys[keys.size() - 4], "NFarmer_On");
  EXPECT_EQ(keys.back(), "chick_3");
}

TEST_F(GenreChooser, MusicRebuildsTheChooserWhichStaysUsable) {
  show("select");
  for (const char* control : {"MUSIClabel", "music_icon"}) {
    h.trace.clear();
    h.run(std::string("tap ") + control);
    h.wait(1000);
    EXPECT_EQ(shown(), "select");
    const auto phases = scenePhases(h);
    EXPECT_EQ(std::count(phases.begin(), phases.end(), "select:create"), 1) << control;
    EXPECT_EQ(phases.back(), "select:show.did");
    EXPECT_TRUE(h.engine->audio.isActive(2)) << "the loop plays again";
  }
  h.run("tap RB_Farmer_On");
  h.wait(1000);
  EXPECT_EQ(shown(), "page_10");
}

TEST_F(GenreChooser, BarLoopAndNoSwipe) {
  show("select");
  h.wait(500);
  // Channel 2 carries the chooser's loop and also, below, the click of the bar controls; the
  // farmers click on channel 1.
  const auto ch = h.state()["channels"]["2"];
  EXPECT_EQ(ch["sound"], "audio/traditional/traditional_loop.mp3");
  h.run("swipe left");
  h.run("swipe right");
  h.wait(1000);
  EXPECT_EQ(shown(), "select");
  struct Case {
    std::string control, target, effect;
  };
  for (const auto& c : std::vector<Case>{{"PLAY_label", "page_2", "SlideLeft"},
                                         {"play_icon", "page_2", "SlideLeft"},
                                         {"help_icon", "help", "SlideDown"},
                                         {"More_Apps", "more_apps", "SlideDown"},
                                         {"ABOUT_label", "about", "SlideDown"},
                                         {"about_icon", "about", "SlideDown"}}) {
    show("select");
    h.run("tap " + c.control);
    h.wait(1000);
    EXPECT_EQ(gotos(), std::vector<std::string>{c.target + " " + c.effect}) << c.control;
    EXPECT_EQ(plays().at(0)["ch"], 2);
  }
}

TEST_F(GenreChooser, PreloadsTheRockHome) {
  show("select");
  // With the 20 ms inside show() this is 4920 ms after entry, and the next wait reaches 5120 ms,
  // so the preload must fall between the two.
  h.wait(4900);
  EXPECT_FALSE(scenes.exists("page_6"));
  h.wait(200);
  EXPECT_TRUE(scenes.exists("page_6"));
}

TEST_F(GenreChooser, ShowingTheChooserAgainArmsEachControlOnce) {
  show("select");
  // The chooser is entered six times in all. Listeners added at each entry and not taken off would
  // make one tap write and click six times.
  for (int cycle = 0; cycle < 5; ++cycle) {
    h.run("goto page_10");
    h.wait(20);
    h.run("goto select");  // it still exists: shown again without being rebuilt
    h.wait(20);
  }
  h.trace.clear();
  h.run("tap RB_Farmer_On");
  EXPECT_EQ(h.events("file").size(), 1u) << "one write per tap";
  EXPECT_EQ(plays().size(), 1u) << "one click per tap";
  h.wait(1000);
  EXPECT_EQ(shown(), "page_10");
  EXPECT_EQ(gotos(), std::vector<std::string>{"page_10 SlideDown"});
}

}  // namespace
