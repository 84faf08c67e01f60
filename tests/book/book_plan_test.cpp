// The book plan against what the book builds from it: every page registered under its scene, the
// chain the framework turns through, and each genre laid out home first, its last verse last.
#include "book/page_registry.h"
#include "framework/page.h"
#include "plan/book_plan.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

using namespace testsupport;

namespace {

// Compares the running book with the plan in both directions that matter to navigation: the chain
// handed to the scene manager, and the place each page object holds once loaded. Chain positions
// count from 1.
TEST(BookPlan, EveryPageIsMadeUnderItsSceneWithItsPlaceAndTheChainIsHandedOver) {
  Harness h;
  shell::Book app{*h.engine};
  app.start(book::registerPages);
  const shell::PageChain& chain = app.sceneManager().chain;
  ASSERT_EQ(chain.size(), plan::kChainLength);
  for (int n = 1; n <= chain.size(); ++n) EXPECT_EQ(chain.scene(n), plan::chainScene(n)) << n;
  EXPECT_EQ(chain.scene(5), "select");

  for (const auto& p : plan::kPages) {
    const std::string scene(p.scene);
    ASSERT_TRUE(h.engine->director.isRegistered(scene)) << scene;
    h.engine->director.loadScene(scene);
    // The module is looked up after loadScene, and the cast gives null for a scene whose module is
    // not a framework page.
    const auto* page = dynamic_cast<const framework::Page*>(h.engine->director.module(scene));
    ASSERT_TRUE(page) << scene;
    // A page outside the chain counts itself as the only one; its number is not checked.
    if (p.place == plan::Place::Alone) {
      EXPECT_EQ(page->total, 1) << scene;
    } else {
      EXPECT_EQ(page->number, p.number) << scene;
      EXPECT_EQ(page->total, plan::kChainLength) << scene;
    }
  }
}

TEST(BookPlan, EachGenreHasOneHomeBeforeItsThreeVersesAndTurnsHomeFromTheLast) {
  std::map<plan::Genre, std::vector<const plan::PlannedPage*>> verses;
  std::map<plan::Genre, int> homes;
  for (const auto& p : plan::kPages) {
    if (p.kind == plan::PageKind::Home) {
      ASSERT_TRUE(p.genre);
      // emplace leaves an existing entry alone and returns false in second, which exposes a
      // duplicate home.
      EXPECT_TRUE(homes.emplace(*p.genre, p.number).second) << p.scene << ": a second home";
    }
    if (p.kind == plan::PageKind::Verse) {
      ASSERT_TRUE(p.genre && p.animal) << p.scene;
      // Verses keep the order of kPages, and the checks below rely on it: index 0 must be the cow,
      // 1 the horse and 2 the pig.
      verses[*p.genre].push_back(&p);
    }
    EXPECT_EQ(p.genre.has_value(), p.kind == plan::PageKind::Home || p.kind == plan::PageKind::Verse) << p.scene;
  }
  ASSERT_EQ(homes.size(), 5u);
  for (const auto& [genre, pages] : verses) {
    ASSERT_EQ(pages.size(), 3u);
    const int home = plan::homeOf(genre).number;
    constexpr std::array kAnimals = {plan::Animal::Cow, plan::Animal::Horse, plan::Animal::Pig};
    for (std::size_t i = 0; i < pages.size(); ++i) {
      const auto& v = *pages[i];
      EXPECT_GT(v.number, home) << v.scene;
      EXPECT_EQ(v.animal, kAnimals[i]) << v.scene;
      // True on both sides for index 2 alone, so a last-of-genre turn on an earlier verse fails as
      // surely as a missing one.
      EXPECT_EQ(v.turn == plan::TurnKind::LastOfGenre, i + 1 == pages.size()) << v.scene;
      // A step lands within the genre's verses.
      const auto* forward = plan::chainPage(v.number + v.forwardStep);
      // The last verse is exempt because its forward turn is of another kind.
      if (v.turn == plan::TurnKind::Standard) {
        ASSERT_TRUE(forward) << v.scene;
        EXPECT_EQ(forward->genre, genre) << v.scene;
      }
      // Checked for the last verse too; a step back onto the home also passes, as homes carry
      // their genre.
      EXPECT_EQ(plan::chainPage(v.number - v.backStep)->genre, genre) << v.scene;
    }
  }
}

}  // namespace
