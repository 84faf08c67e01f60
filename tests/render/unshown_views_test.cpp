#include "render/loop/unshown_views.h"
#include "support/harness.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> names(const plat::Director& d, const std::vector<plat::GroupPtr>& views) {
  std::vector<std::string> out;
  for (const auto& n : d.sceneNames())
    for (const auto& v : views)
      if (d.viewOf(n) == v) out.push_back(n);
  return out;
}

// Only the shown page's successor is preloaded: one made for a page since left holds no
// pictures (a reader who leaves a home for the chooser leaves its next verse made but unshown),
// until that page is shown again.
TEST(UnshownViews, OnlyTheShownPagesSuccessorIsPreloaded) {
  testsupport::Harness h;
  plat::Director& d = h.engine->director;
  for (const char* n : {"home", "verse", "chooser"}) d.registerScene(n, [] { return std::make_unique<plat::Scene>(); });
  render::UnshownViews unshown;
  d.gotoScene("home");
  h.wait(20);
  d.loadScene("verse");  // the home's successor
  EXPECT_EQ(names(d, unshown.take(d)), std::vector<std::string>{"verse"});

  d.gotoScene("chooser");
  h.wait(20);
  EXPECT_TRUE(unshown.take(d).empty()) << "the verse was made for the home, which is left";

  d.gotoScene("home");
  h.wait(20);
  EXPECT_EQ(names(d, unshown.take(d)), std::vector<std::string>{"verse"});
  d.gotoScene("verse");
  h.wait(20);
  EXPECT_TRUE(unshown.take(d).empty()) << "a shown view is not preloaded";
}

}  // namespace
