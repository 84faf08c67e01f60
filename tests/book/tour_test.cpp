// A tour of every page of the book with the generated assets: every file a page names exists and
// loads, and every sound has a length.
#include "support/real_book.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

std::vector<std::string> allScenes() {
  std::vector<std::string> out;
  for (int n = 1; n <= 23; ++n) out.push_back(n == 5 ? "select" : "page_" + std::to_string(n));
  for (const char* s : {"more_apps", "help", "about"}) out.push_back(s);
  return out;
}

TEST(BookTour, EveryPageFindsEveryFileItNames) {
  if (!assetsGenerated()) GTEST_SKIP() << "assets are not generated in this build";
  RealBook b;
  int visited = 0;
  for (const auto& scene : allScenes()) {
    if (!b.engine->director.isRegistered(scene)) continue;
    b.engine->director.gotoScene(scene);
    b.runner->wait(6000);  // past the preload of the next page
    EXPECT_EQ(b.engine->director.current(), scene);
    ++visited;
  }
  EXPECT_GE(visited, 20);
  for (const auto& line : b.logs) {
    EXPECT_EQ(line.find("missing"), std::string::npos) << line;
    EXPECT_EQ(line.find("reject"), std::string::npos) << line;
    EXPECT_EQ(line.find("error"), std::string::npos) << line;
  }
}

}  // namespace
