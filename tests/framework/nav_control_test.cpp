/*
 * Tapping an armed control layer plays a click, stashes a named timer and changes the scene when
 * that timer fires; the tests follow this path through the harness's trace and virtual clock. The
 * fixture registers the plain pages and then puts button pages in place of page_1 and select. A
 * button page creates its layers first and arms them from its table once it is shown. Tests go to
 * a page, which clears the trace, then tap, let time pass and read which scene is shown and which
 * changes were logged.
 */
#include "framework/nav_control.h"

#include "framework/page.h"
#include "support/book_pages.h"

#include <gtest/gtest.h>

using namespace testsupport;
using framework::NavSpec;
using shell::SceneManager;
using plat::Effect;

namespace {

// A page with a background and two buttons armed from a table, hiding as the bar pages do.
class ButtonPage : public framework::Page {
 public:
  ButtonPage(SceneManager& sceneManager, int pageNumber, framework::NavTable table)
      : Page(sceneManager, pageNumber), table_(std::move(table)) {
    leaving.channels = {1, 2};
  }
  void create() override {
    loadSound("click", "digital_next_button.wav");
    addLayers({framework::LayerSpec::image("bg", "bg.png", 2048, 1536, 1024, 768),
               framework::LayerSpec::image("go", "go.png", 100, 100, 300, 300),
               framework::LayerSpec::image("slow", "slow.png", 100, 100, 700, 300)});
  }
  void show(plat::Phase phase) override {
    // Arming waits for the Did phase, when create has already made the layers the table names.
    // Without the condition, each phase of the same show would arm them again.
    if (phase == plat::Phase::Did) armNavTable(*this, table_);
  }

 private:
  framework::NavTable table_;
};

struct NavControl : ::testing::Test {
  Harness h;
  SceneManager scenes{*h.engine};
  NavControl() {
    h.addSound("audio/digital_next_button.wav", 400);
    registerPlainPages(scenes);
    // A row gives the layer, then the target scene, the effect, the delay in milliseconds, the
    // timer's stash name and the click's channel.
    page("page_1", {{"go", {"page_2", Effect::SlideLeft, 0, "newTimer_290", 2}},
                    {"slow", {"select", Effect::SlideDown, 500, "newTimer_293", 1}}});
    page("select", {{"go", {"select", Effect::SlideDown, 0, "newTimer_283", 2}},
                    {"slow", {"page_2", Effect::SlideLeft, 0, "newTimer_290", 2}}});
  }
  void page(const std::string& name, framework::NavTable table) {
    // select is the fifth place in the page chain, between page_4 and page_6.
    const int n = name == "select" ? 5 : 1;
    // The factory captures the table by value, so each rebuild of the scene is armed with the same
    // controls.
    h.engine->director.registerScene(name, [this, n, table] { return std::make_unique<ButtonPage>(scenes, n, table); });
  }
  void go(const std::string& scene) {
    scenes.gotoScene(scene);
    h.wait(20);
    h.trace.clear();
  }
  std::string shown() const { return h.engine->director.current(); }
  std::vector<std::string> gotos() const { return gotoEffects(h); }
};

TEST_F(NavControl, TapClicksAtFullVolumeStashesTheTimerAndGoesOnce) {
  go("page_1");
  h.engine->audio.setVolume(2, 0.3);
  h.run("tap go");
  h.run("tap go");  // within the delay of 0 ms: still the same frame's timer pending
  auto plays = h.events("audio");
  int clicks = 0;
  for (const auto& e : plays)
    if (e["op"] == "play") {
      ++clicks;
      EXPECT_EQ(e["ch"], 2);
      EXPECT_EQ(e["sound"], "audio/digital_next_button.wav");
    }
  // Both taps click, but they stash under the same timer name, so a single timer is left and the
  // scene changes once.
  EXPECT_EQ(clicks, 2);
  EXPECT_DOUBLE_EQ(h.engine->audio.volume(2), 1);
  EXPECT_EQ(scenes.timerStash.names(), std::vector<std::string>{"newTimer_290"});
  h.wait(1000);
  EXPECT_EQ(shown(), "page_2");
  EXPECT_EQ(gotos(), std::vector<std::string>{"page_2 SlideLeft"});
}

TEST_F(NavControl, DelayedControlWaitsAndAFasterOneWins) {
  go("page_1");
  h.run("tap slow");
  h.wait(400);
  EXPECT_EQ(shown(), "page_1");
  EXPECT_EQ(scenes.timerStash.names(), std::vector<std::string>{"newTimer_293"});
  // The slow control's timer is due at 500 ms and 400 have passed. The fast one has no delay and
  // leaves first; the long wait shows that the slow one causes no second change.
  h.run("tap go");
  h.wait(2000);
  EXPECT_EQ(shown(), "page_2");
  EXPECT_EQ(gotos(), std::vector<std::string>{"page_2 SlideLeft"});
}

TEST_F(NavControl, TargetThatExistsIsRemovedAndBuiltAfresh) {
  go("page_1");
  // Loads page_2 without showing it, then clears the trace so that this first create is not taken
  // for the one after the tap.
  scenes.loadScene("page_2");
  h.trace.clear();
  h.run("tap go");
  h.wait(1000);
  const auto phases = scenePhases(h);
  // A phase that is absent yields the size of the list. That is why the removal is first asserted
  // to be present before positions are compared.
  auto at = [&](const std::string& p) { return std::find(phases.begin(), phases.end(), p) - phases.begin(); };
  ASSERT_LT(at("page_2:remove"), static_cast<long>(phases.size()));
  EXPECT_LT(at("page_2:remove"), at("page_2:create"));
  EXPECT_LT(at("page_2:create"), at("page_2:show.did"));
}

TEST_F(NavControl, FiredControlStopsListeningAndTheLeavingPageKeepsNoControl) {
  go("page_1");
  auto view = h.engine->director.viewOf("page_1");
  // The layers are held by pointer because the page is about to leave, and its view could no
  // longer be searched for them.
  auto goLayer = view->named("go"), slowLayer = view->named("slow");
  h.run("tap slow");  // its timer is still waiting when the page leaves
  h.run("tap go");
  h.wait(20);
  EXPECT_FALSE(goLayer->hasListener(plat::EventType::Tap));
  EXPECT_FALSE(slowLayer->hasListener(plat::EventType::Tap));
  h.wait(1000);
  EXPECT_EQ(shown(), "page_2");
  EXPECT_EQ(gotoEffects(h), std::vector<std::string>{"page_2 SlideLeft"});
}

TEST_F(NavControl, ControlLeadingToItsOwnPageRebuildsItAndStaysUsable) {
  go("select");
  // The second round taps a layer of the rebuilt page, which works only if the new layers were
  // armed again.
  for (int i = 0; i < 2; ++i) {
    h.trace.clear();
    h.run("tap go");
    h.wait(1000);
    EXPECT_EQ(shown(), "select");
    const auto phases = scenePhases(h);
    EXPECT_NE(std::find(phases.begin(), phases.end(), "select:create"), phases.end());
    EXPECT_EQ(phases.back(), "select:show.did");
  }
  h.run("tap slow");
  h.wait(1000);
  EXPECT_EQ(shown(), "page_2");
}

TEST_F(NavControl, MissingLayerOrClickLogsAndDoesNotCrash) {
  h.engine->director.registerScene("page_3", [this] {
    return std::make_unique<ButtonPage>(scenes, 3, framework::NavTable{{"nope", {"page_2", Effect::SlideLeft, 0, "t", 2}}});
  });
  go("page_3");
  EXPECT_TRUE(h.logged("no control layer \"nope\""));
  // With no layer to listen on, armNav returns an inactive handle.
  EXPECT_FALSE(framework::armNav(scenes, nullptr, {"page_2", Effect::None, 0, "t", 2}, nullptr).active());
}

}  // namespace
