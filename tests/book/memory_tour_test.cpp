// Five tours of every genre (home, MUSIC, the genre's farmer, its verses back to its home), with a
// screenshot at the end of each: the memory the trace accounts after the fifth tour is what it was
// after the first.
#include "render/capture/screenshot.h"
#include "support/real_book.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

struct Genre {
  const char* farmer;
  const char* home;
};
const Genre kGenres[] = {{"NFarmer_On", "page_1"}, {"RFarmer", "page_6"}, {"RB_Farmer_On", "page_10"},
                         {"GFarmer_On", "page_14"}, {"HFarmer_On", "page_20"}};

TEST(MemoryTour, ScreenshotsOfFiveToursHoldWhatTheFirstHeld) {
  if (!assetsGenerated()) GTEST_SKIP() << "assets are not generated in this build";
  RealBook b;
  render::Screenshotter shooter(b.h.engine->assets, b.font, 256, 192);
  b.h.engine->drawMemory = [&] { return shooter.memory(); };
  auto shoot = [&] {
    SDL_Surface* s = shooter.render(b.h.engine->stage);
    ASSERT_NE(s, nullptr);
    SDL_FreeSurface(s);
  };
  auto lastMemory = [&] {
    const auto m = b.h.events("memory");
    return m.empty() ? nlohmann::json() : m.back();
  };
  // The memory line at the chooser's show that starts the next tour: what the home's screenshot
  // at the end of a tour left held.
  std::vector<nlohmann::json> afterTour;
  auto toChooser = [&] {
    b.h.run("tap music_icon");
    b.h.wait(2000);
    ASSERT_EQ(b.h.engine->director.current(), "select");
  };
  for (int tour = 0; tour < 5; ++tour) {
    for (const auto& g : kGenres) {
      toChooser();
      if (&g == kGenres && tour > 0) afterTour.push_back(lastMemory());
      b.h.run(std::string("tap ") + g.farmer);
      b.h.wait(2500);
      ASSERT_EQ(b.h.engine->director.current(), g.home);
      for (int swipes = 0; swipes < 6 && b.h.engine->director.current() == g.home; ++swipes) {
        b.h.run("swipe left");
        b.h.wait(2000);
      }
      for (int swipes = 0; swipes < 6 && b.h.engine->director.current() != g.home; ++swipes) {
        b.h.run("swipe left");
        b.h.wait(2000);
      }
      ASSERT_EQ(b.h.engine->director.current(), g.home);
    }
    shoot();
  }
  toChooser();
  afterTour.push_back(lastMemory());
  for (auto& m : afterTour) m.erase("t");
  // One memory line at each scene shown.
  std::size_t shown = 0;
  for (const auto& e : b.h.events("scene")) shown += e["phase"] == "show.did";
  EXPECT_EQ(b.h.events("memory").size(), shown);
  EXPECT_GT(afterTour[0]["textures"].get<double>(), 0);
  EXPECT_GT(afterTour[0]["sounds"].get<double>(), 0);
  EXPECT_EQ(afterTour[0]["layers"], 0);  // a capture keeps no layer pictures
  EXPECT_EQ(afterTour[4], afterTour[0]) << afterTour[0].dump() << "\n" << afterTour[4].dump();
}

}  // namespace
