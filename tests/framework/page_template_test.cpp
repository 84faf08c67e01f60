/*
 * Exercises the behaviour that pages share: turning by swipe or autoplay, dropping and preloading
 * neighbours, layer records, and what survives when a scene is removed. The fixture registers the
 * plain pages, and go moves to one and waits 20 ms so that it is in place before a test acts. Page
 * objects are reached through the director's module for a scene, while shown names the scene on
 * display. Many checks rest on the virtual clock, so their waits are chosen just short of or just
 * past a timer's due time.
 */
#include "framework/geometry.h"
#include "support/book_pages.h"

#include <gtest/gtest.h>

using namespace testsupport;
using shell::SceneManager;

namespace {

struct PageTemplate : ::testing::Test {
  Harness h;
  SceneManager scenes{*h.engine};
  PageTemplate() { registerPlainPages(scenes); }
  void go(const std::string& scene) {
    scenes.gotoScene(scene);
    h.wait(20);
  }
  std::string shown() const { return h.engine->director.current(); }
  framework::Page& page(const std::string& scene) {
    // The scene's module must exist and be a framework::Page, since the cast result is
    // dereferenced without a check.
    return *dynamic_cast<framework::Page*>(h.engine->director.module(scene));
  }
};

TEST_F(PageTemplate, SwipesTurnByTheTableAndShortOnesDoNot) {
  struct Case {
    bool bidi;
    std::string from, command, to;
  };
  // Page 6 lies between select and page_7. rightToLeft swaps which swipe goes forward; at either
  // end of the chain the outward swipe changes nothing, nor does one of only 100 or an upward one.
  const std::vector<Case> cases = {
      {false, "page_6", "swipe left", "page_7"},   {false, "page_6", "swipe right", "select"},
      {false, "page_1", "swipe right", "page_1"},  {false, "page_23", "swipe left", "page_23"},
      {false, "page_6", "swipe left 100", "page_6"}, {false, "page_6", "swipe up", "page_6"},
      {true, "page_6", "swipe left", "select"},    {true, "page_6", "swipe right", "page_7"},
      {true, "page_1", "swipe left", "page_1"},    {true, "page_23", "swipe right", "page_23"},
  };
  for (const auto& c : cases) {
    scenes.rightToLeft = c.bidi;
    go(c.from);
    h.trace.clear();
    h.run(c.command);
    h.wait(1000);
    EXPECT_EQ(shown(), c.to) << c.from << " " << c.command << " bidi " << c.bidi;
    if (c.to != c.from) {
      auto gotos = h.events("goto");
      ASSERT_EQ(gotos.size(), 1u);
      // The effect follows the direction in the chain and not the finger: going to page_7 comes
      // FromRight even when rightToLeft makes a right swipe lead there.
      const bool forward = c.to == scenes.chain.scene(page(c.from).number + 1);
      EXPECT_EQ(gotos[0]["effect"], forward ? "FromRight" : "FromLeft");
    }
  }
}

TEST_F(PageTemplate, ShowRemovesExistingNeighboursOnly) {
  go("page_3");
  h.engine->director.loadScene("page_5");  // not a neighbour of page_3
  h.engine->director.loadScene("select");
  go("page_4");  // page_3 and select are its neighbours
  EXPECT_FALSE(scenes.exists("page_3"));
  EXPECT_FALSE(scenes.exists("select"));
  go("page_1");  // page_2 does not exist: skipped
  // page_4 is kept because it is not next to page_1.
  EXPECT_EQ(h.engine->director.sceneNames(), (std::vector<std::string>{"page_1", "page_4"}));
}

TEST_F(PageTemplate, PreloadsTheNextPageAfterFiveSecondsUnlessLeftEarlier) {
  go("page_4");
  h.wait(4900);
  EXPECT_FALSE(scenes.exists("select"));
  // With the 20 ms in go, the first wait ends at about 4920 and this one at about 5120, on either
  // side of the five seconds.
  h.wait(200);
  EXPECT_TRUE(scenes.exists("select"));
  EXPECT_EQ(shown(), "page_4");

  go("page_10");
  // Three seconds are too few for the preload. Had the timer survived, the ten seconds on page_13
  // would have let it create page_11.
  h.wait(3000);
  go("page_13");  // page_10 left early: its timer_pl was cancelled
  h.wait(10000);
  EXPECT_FALSE(scenes.exists("page_11"));
  EXPECT_TRUE(scenes.exists("page_14"));  // page_13's own preload

  go("page_23");
  const auto before = h.engine->director.sceneNames();
  h.wait(6000);
  EXPECT_EQ(h.engine->director.sceneNames(), before);  // the last page preloads nothing
}

TEST_F(PageTemplate, AutoPlaySecondsRiseWithLongerSoundsAndNeverFall) {
  h.addSound("audio/a.mp3", 5500);
  h.addSound("audio/b.mp3", 6200);
  h.addSound("audio/c.mp3", 2000);
  go("page_2");
  auto& p = page("page_2");
  p.loadSound("a", "a.mp3");
  p.loadSound("b", "b.mp3");
  // The longest sound decides: 6.2 s counts as 7. The 2 s sound and the missing file after it must
  // leave the value alone.
  EXPECT_EQ(p.autoPlaySeconds, 7);
  p.loadSound("c", "c.mp3");
  EXPECT_EQ(p.autoPlaySeconds, 7);
  p.loadSound("missing", "missing.mp3");
  EXPECT_EQ(p.autoPlaySeconds, 7);
}

TEST_F(PageTemplate, AutoPlayTurnsOnlyWhenSwitchedOn) {
  go("page_2");
  h.wait(60000);
  EXPECT_EQ(shown(), "page_2");
  EXPECT_FALSE(h.engine->documents.exists("book.txt"));

  // Set before the page is shown, so that its show starts the countdown: nothing at about 2.9 s,
  // turned by 3.9 s.
  scenes.autoPlaySeconds = 3;
  go("page_7");
  h.wait(2900);
  EXPECT_EQ(shown(), "page_7");
  h.wait(1000);
  EXPECT_EQ(shown(), "page_8");
  scenes.rightToLeft = true;
  h.wait(3500);
  // With rightToLeft on, the automatic turn runs down the chain, from page_8 back to page_7.
  EXPECT_EQ(shown(), "page_7");
}

TEST_F(PageTemplate, LayerRecordsKeepKeyNameAndCreationFields) {
  go("page_2");
  auto& p = page("page_2");
  auto view = p.view();
  auto rec = p.addLayer([] {
    auto s = framework::LayerSpec::image("Cow_Scene_Bg", "cow.png", 300, 200, 400, 500, "Cow_Scene");
    s.xScale = 2;
    return s;
  }());
  EXPECT_EQ(view->named("Cow_Scene_Bg"), rec);
  EXPECT_EQ(p.layer("Cow_Scene_Bg"), rec);
  // The key and the display name differ on purpose: lookups and records use Cow_Scene_Bg, while
  // the object itself is called Cow_Scene.
  EXPECT_EQ(rec->name, "Cow_Scene");
  EXPECT_EQ(p.records.at("Cow_Scene_Bg").builtX, 400);
  // The record is taken before the layer's scale is applied, so it says 1 while the object is
  // drawn at 2.
  EXPECT_EQ(p.records.at("Cow_Scene_Bg").builtScaleX, 1);
  EXPECT_EQ(rec->xScale, 2);
  EXPECT_EQ(view->children().back(), rec);
  EXPECT_EQ(view->children().front()->name, "Background");
  EXPECT_TRUE(h.logged("images/cow.png"));  // missing file: a placeholder, one line
}

TEST_F(PageTemplate, GroupsAreRecentredSoChildrenStayPut) {
  go("page_2");
  auto& p = page("page_2");
  auto g = std::static_pointer_cast<plat::Group>(
      p.addLayer(framework::LayerSpec::group("gp", {framework::LayerSpec::image("A", "a.png", 100, 50, 200, 300),
                                                    framework::LayerSpec::image("B", "b.png", 40, 40, 400, 250)})));
  // A covers x 150 to 250 and y 275 to 325, B covers 380 to 420 and 230 to 270. Together they span
  // 150 to 420 and 230 to 325, and the group moves to the centre, (285, 277.5).
  EXPECT_DOUBLE_EQ(g->x, (150 + 420) / 2.0);
  EXPECT_DOUBLE_EQ(g->y, (230 + 325) / 2.0);
  auto a = p.layer("A")->worldBounds();
  EXPECT_DOUBLE_EQ(a.left, 150);
  EXPECT_DOUBLE_EQ(a.top, 275);
  EXPECT_EQ(p.records.at("gp").builtX, 0);  // the record holds the position before re-centring

  auto img = p.layer("A");
  framework::repositionAnchor(*img, 0.5, 0.5, p.records.at("A"));
  EXPECT_EQ(img->x, 200);
  // Moving the anchor to the left edge and the bottom shifts the position by half the 100 x 50
  // size, from (200, 300) to (150, 325), so the image stays in place. The record is updated along
  // with it.
  framework::repositionAnchor(*img, 0, 1, p.records.at("A"));
  EXPECT_EQ(img->x, 150);
  EXPECT_EQ(img->y, 325);
  EXPECT_EQ(p.records.at("A").builtY, 325);
}

TEST_F(PageTemplate, RemovalKeepsPageStateAndARevisitCreatesAgain) {
  go("page_2");
  page("page_2").autoPlaySeconds = 9;
  // Showing page_3 removes its neighbour page_2, so the return below has to create the view
  // afresh.
  go("page_3");
  EXPECT_FALSE(scenes.exists("page_2"));
  h.trace.clear();
  go("page_2");
  // The page object outlives its scene's view, so its fields carry over to the next visit; only
  // the layers are rebuilt.
  EXPECT_EQ(page("page_2").autoPlaySeconds, 9);
  auto phases = scenePhases(h);
  EXPECT_NE(std::find(phases.begin(), phases.end(), "page_2:create"), phases.end());
  EXPECT_TRUE(page("page_2").layer("bg"));
}

TEST_F(PageTemplate, HideStopsListening) {
  go("page_2");
  // Holding the layer keeps it alive after the scene is removed, so its listeners can still be
  // queried.
  auto bg = page("page_2").layer("bg");
  h.engine->director.removeScene("page_2");  // the shown scene hides first
  EXPECT_FALSE(bg->hasListener(plat::EventType::Swipe));
  EXPECT_FALSE(bg->hasListener(plat::EventType::Touch));
}

}  // namespace
