/*
 * Taps and swipes through the help, about and options pages of the book and checks where each
 * control leads, whether it clicks and what becomes of scenes and files. The tests enter a page,
 * act on it, wait for the change to finish and then read the recorded events. They count on
 * enter() starting that record afresh, so that what an earlier page did is not counted.
 */
#include "plan/recordings.h"
#include "support/book_fixture.h"

#include <filesystem>

using namespace testsupport;
using nlohmann::json;

namespace {

struct InfoPages : BookFixture {
  // The clicks played since the last page was entered.
  std::vector<json> plays() {
    // Filtered by the click's own file, so other sounds a page plays are not taken for clicks.
    std::vector<json> out;
    for (const auto& e : h.events("audio"))
      if (e["op"] == "play" && e["sound"] == "audio/digital_next_button.wav") out.push_back(e);
    return out;
  }
  // Taps a control and reports where the book went ("" for nowhere) and whether it clicked.
  std::pair<std::string, bool> tapFrom(const std::string& page, const std::string& control) {
    enter(page);
    h.run("tap " + control);
    // Outlasts the slide to the next page, so the change and its sound are both on record before
    // they are read.
    h.wait(1000);
    const bool clicked = !plays().empty();
    if (clicked) {
      EXPECT_EQ(plays()[0]["ch"], 2) << page << " " << control;
    }
    // A single tap may not start two changes; lastGoto() alone would hide the first of them.
    if (h.events("goto").size() > 1) ADD_FAILURE() << page << " " << control << ": more than one change";
    return {lastGoto(), clicked};
  }
};

TEST_F(InfoPages, ControlsLeadWhereTheirTableSays) {
  // The target holds the scene and its effect in one string. The click has its own column because
  // the music controls change the page without one.
  struct Case {
    const char* page;
    const char* control;
    const char* target;  // "" when the control does not react
    bool click;
  };
  // The two pages differ in which of their own controls is dead: on help the label does nothing
  // and the icon enters the page again, on about it is the other way round.
  const Case cases[] = {
      {"help", "play_icon", "page_2 SlideLeft", true},     {"help", "PLAY_label", "page_2 SlideLeft", true},
      {"help", "music_icon", "select SlideDown", false},   {"help", "MUSIClabel", "select SlideDown", false},
      {"help", "help_icon", "help SlideDown", true},       {"help", "More_Apps", "more_apps SlideDown", true},
      {"help", "about_icon", "about SlideDown", true},     {"help", "ABOUT_label", "about SlideDown", true},
      {"help", "HELP_label", "", false},                   {"help", "SHOP_label", "", false},
      {"about", "play_icon", "page_2 SlideLeft", true},    {"about", "music_icon", "select SlideDown", false},
      {"about", "MUSIClabel", "select SlideDown", false},  {"about", "help_icon", "help SlideDown", true},
      {"about", "More_Apps", "more_apps SlideDown", true}, {"about", "ABOUT_label", "about SlideDown", true},
      {"about", "about_icon", "", false},                  {"about", "SHOP_label", "", false},
      {"about", "HELP_label", "", false},
  };
  for (const auto& c : cases) {
    const auto [went, clicked] = tapFrom(c.page, c.control);
    EXPECT_EQ(went, c.target) << c.page << " " << c.control;
    EXPECT_EQ(clicked, c.click) << c.page << " " << c.control;
  }
}

TEST_F(InfoPages, AControlLeadingToItsOwnPageEndsOnAWorkingPage) {
  // These are the two controls that lead back to their own page. The tap on play_icon afterwards
  // shows that the page entered again still answers, not merely that it is the current one.
  for (const auto& [page, control] : {std::pair{"help", "help_icon"}, std::pair{"about", "ABOUT_label"}}) {
    enter(page);
    h.run(std::string("tap ") + control);
    h.wait(1000);
    ASSERT_EQ(scene(), page);
    h.run("tap play_icon");
    h.wait(1000);
    EXPECT_EQ(scene(), "page_2") << page;
  }
}

TEST_F(InfoPages, ShowRemovesThePreviousPageAndStartsNothingElse) {
  // Entered only to be the previous page, which help has to remove when it is shown.
  enter("page_6");
  enter("help");
  EXPECT_FALSE(scenes.exists("page_6"));
  // Longer than the 5000 ms after which page_18 has its neighbour preloaded in a later test, so a
  // preload or auto-play started here would show up in the state.
  h.wait(6000);
  const json s = state();
  EXPECT_TRUE(s["channels"].empty());
  EXPECT_TRUE(s["timers"].empty());  // no preload, no auto-play
  EXPECT_EQ(s["scenes"], json({"help", "page_1"}));

  h.run("swipe left");
  h.run("swipe right");
  h.wait(1000);
  EXPECT_EQ(scene(), "help");

  h.run("tap play_icon");  // from help the play controls lead to the first verse, not back home
  h.wait(1000);
  EXPECT_EQ(scene(), "page_2");
  int released = 0;
  // The comparison adds 1 for each release, counted since help was entered.
  for (const auto& e : h.events("audio")) released += e["op"] == "release";
  EXPECT_EQ(released, 1);
}

TEST_F(InfoPages, OptionsPageTurnsBySwipeOnly) {
  struct Case {
    const char* dir;
    const char* target;
  };
  for (const Case& c : {Case{"left", "page_19 FromRight"}, Case{"right", "page_17 FromLeft"}}) {
    // Both neighbours are made beforehand, so that their absence after enter() shows that page_18
    // removed them.
    h.engine->director.loadScene("page_17");
    h.engine->director.loadScene("page_19");
    enter("page_18");
    EXPECT_FALSE(scenes.exists("page_17"));
    EXPECT_FALSE(scenes.exists("page_19"));
    // Taps on the picture's layers must not turn the page.
    for (const char* layer : {"Sign", "Options", "Cow", "Farmer_Pose_1"}) h.run(std::string("tap ") + layer);
    h.wait(100);
    EXPECT_TRUE(h.events("goto").empty());
    h.run(std::string("swipe ") + c.dir);
    h.wait(1000);
    EXPECT_EQ(lastGoto(), c.target) << c.dir;
  }
  // Entered once more and left alone, since the visits above were cut short by a swipe.
  enter("page_18");
  h.wait(5000);
  EXPECT_TRUE(scenes.exists("page_19"));  // preloaded
}

TEST_F(InfoPages, OptionsDeleteEveryTakeOnceAskedAndShowNoButtonWithoutOne) {
  enter("page_18");
  // The auto return type makes this a copy, not a reference into what state() gave, and each call
  // reads the state anew.
  const auto button = [&] { return state()["view"]; };
  auto visible = [&] {
    for (const auto& l : button())
      if (l["key"] == "Delete_Takes") return l["visible"].get<bool>();
    // Keeps a missing layer apart from a hidden one, which would also give false.
    ADD_FAILURE() << "no Delete_Takes layer";
    return false;
  };
  EXPECT_FALSE(visible()) << "nothing to delete";

  // Different pages and languages, so deleting only the takes of one language would fail.
  const std::vector<std::string> takes = {plan::singTakeFile(2, "en"), plan::singTakeFile(23, "de"),
                                          plan::singTakeFile(16, "fr")};
  for (const auto& t : takes) h.documents.write(t, "take");
  h.documents.write(plan::kRecorderFile, "free talk");
  // The files were written while page_18 was already shown; leaving it and coming back makes it
  // decide again whether the button is visible.
  enter("page_17");
  enter("page_18");
  ASSERT_TRUE(visible());
  h.run("tap Delete_Takes");
  // NO must leave every file in place and close the dialog, so that the next tap opens exactly
  // one.
  h.run("answer NO");
  for (const auto& t : takes) EXPECT_TRUE(std::filesystem::exists(h.documents.file(t))) << t;
  h.run("tap Delete_Takes");
  ASSERT_EQ(state()["dialogs"].size(), 1u);
  EXPECT_EQ(state()["dialogs"][0]["message"], "DELETE EVERY SONG YOU SANG?");
  h.run("answer YES");
  for (const auto& t : takes) EXPECT_FALSE(std::filesystem::exists(h.documents.file(t))) << t;
  EXPECT_TRUE(std::filesystem::exists(h.documents.file(plan::kRecorderFile))) << "the recorder's is not a take";
  // One removal for each take: neither the NO nor the recorder's file adds an event.
  ASSERT_EQ(h.events("file").size(), takes.size());
  for (const auto& e : h.events("file")) EXPECT_EQ(e["op"], "remove");
  // The button goes as soon as the takes are deleted, without the page being entered again.
  EXPECT_FALSE(visible());
}

}  // namespace
