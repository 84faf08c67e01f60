// An hour of virtual time of a reader swiping and tapping through the book.
#include "verse_fixture.h"

#include <set>

using namespace testsupport;

namespace {

using VerseSoak = VerseBook;

TEST_F(VerseSoak, AnHourOfSwipesAndTapsKeepsOneVerseLoopAndFewScenes) {
  std::uint32_t seed = 12345;
  auto next = [&seed](std::uint32_t n) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % n;
  };
  const char* swipes[] = {"swipe left", "swipe left", "swipe right", "swipe up", "swipe down"};
  // Where the navigation bar leads: the genre homes and the chooser, each built afresh.
  const char* homes[] = {"page_1", "page_6", "page_10", "page_14", "page_20", "select"};
  std::size_t maxScenes = 0, versePagesSeen = 0;
  std::set<int> visited;
  while (h.engine->clock.now() < 3600.0 * 1000) {
    const auto choice = next(10);
    if (choice < 4) {
      h.run(swipes[next(5)]);
    } else if (choice == 9 && !h.engine->director.changing()) {
      const std::string home = homes[next(6)];
      if (home != shown()) {
        if (scenes.exists(home)) scenes.removeScene(home);
        h.run("goto " + home + " SlideLeft");
      }
    } else if (choice < 7) {
      if (auto* p = dynamic_cast<singalong::VersePage*>(h.engine->director.module(shown())); p && scenes.exists(shown()))
        for (const auto& a : animals(p->record.animal()))
          if (a && next(2)) tap(a);
    }
    h.wait(50 + next(choice < 8 ? 3000 : 40000));
    if (h.engine->director.changing()) continue;

    int active = 0;
    for (const auto& r : singalong::verseCatalogue()) {
      auto* p = dynamic_cast<singalong::VersePage*>(h.engine->director.module(r.sceneName()));
      if (p && p->state() != singalong::VersePage::State::Hidden) ++active;
    }
    ASSERT_LE(active, 1) << "at " << h.engine->clock.now();
    auto* shownVerse = dynamic_cast<singalong::VersePage*>(h.engine->director.module(shown()));
    if (!shownVerse) {
      ASSERT_FALSE(lyric().running) << shown() << " at " << h.engine->clock.now();
    } else if (shownVerse->state() == singalong::VersePage::State::Playing) {
      ++versePagesSeen;
      visited.insert(shownVerse->number);
      ASSERT_TRUE(lyric().running);
      ASSERT_EQ(onChannel(3), "audio/" + std::string(shownVerse->record.verse.audio)) << shown();
    }
    // Scenes left behind are the navigation targets and what they preloaded, besides the shown
    // page and its neighbours: a page that failed to remove its neighbours would pile up more.
    maxScenes = std::max(maxScenes, h.engine->director.sceneNames().size());
    ASSERT_LE(maxScenes, 14u) << "at " << h.engine->clock.now() << ": " << nlohmann::json(h.engine->director.sceneNames()).dump();
  }
  EXPECT_GT(versePagesSeen, 100u);
  // Every verse page but "page_16", which no swipe leads to.
  EXPECT_EQ(visited.size(), singalong::verseCatalogue().size() - 1);
  EXPECT_FALSE(visited.count(16));
  for (const auto& line : h.logs) EXPECT_EQ(line.find("error"), std::string::npos) << line;
}

}  // namespace
