// A tour of every page of the book with the generated assets: every file a page names exists and
// loads, and every sound has a length.
#include "render/pictures/picture_size.h"
#include "platform/system/half_size.h"
#include "platform/system/language.h"
#include "support/real_book.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace testsupport;

namespace {

std::vector<std::string> allScenes() {
  std::vector<std::string> out;
  for (int n = 1; n <= 23; ++n) out.push_back(n == 5 ? "select" : "page_" + std::to_string(n));
  for (const char* s : {"more_apps", "help", "about"}) out.push_back(s);
  return out;
}

// Every image and sprite in a view, with the size it is shown at.
void collect(const plat::DisplayObject& o, std::map<std::string, std::set<std::pair<int, int>>>& images,
             std::map<std::string, plat::SheetRef>& sheets) {
  if (o.kind == plat::Kind::Image) {
    const auto& im = static_cast<const plat::Image&>(o);
    images[im.assetPath].insert({static_cast<int>(im.w), static_cast<int>(im.h)});
  } else if (o.kind == plat::Kind::Sprite) {
    const auto& sp = static_cast<const plat::Sprite&>(o);
    if (sp.sheet) sheets[sp.sheet->assetPath] = sp.sheet;
  } else if (o.kind == plat::Kind::Group) {
    for (const auto& c : static_cast<const plat::Group&>(o).children()) collect(*c, images, sheets);
  }
}

class BookTour : public ::testing::TestWithParam<std::string> {};

TEST_P(BookTour, EveryPageFindsEveryFileItNames) {
  if (!assetsGenerated()) GTEST_SKIP() << "assets are not generated in this build";
  RealBook b(FARM_ASSETS_DIR, GetParam());
  std::map<std::string, std::set<std::pair<int, int>>> images;
  std::map<std::string, plat::SheetRef> sheets;
  int visited = 0;
  for (const auto& scene : allScenes()) {
    if (!b.h.engine->director.isRegistered(scene)) continue;
    b.h.engine->director.gotoScene(scene);
    b.h.wait(6000);  // past the preload of the next page
    EXPECT_EQ(b.h.engine->director.current(), scene);
    for (const auto& name : b.h.engine->director.sceneNames()) collect(*b.h.engine->director.viewOf(name), images, sheets);
    ++visited;
  }
  EXPECT_GE(images.size(), 80u);
  EXPECT_GE(sheets.size(), 10u);
  // Each picture is drawn at (one of) the sizes it is shown at; each sheet at its table's size.
  for (const auto& [path, sizes] : images) {
    const auto px = render::pictureSize(b.h.engine->assets.file(path));
    bool fits = false;
    for (const auto& [w, h] : sizes) fits = fits || (std::abs(px.first - w) <= 2 && std::abs(px.second - h) <= 2);
    EXPECT_TRUE(fits) << path << " is " << px.first << "x" << px.second << ", shown at " << sizes.begin()->first
                      << "x" << sizes.begin()->second;
    // Large pictures come with their half-size copy for small screens.
    if (static_cast<long>(px.first) * px.second >= 256 * 256) {
      EXPECT_EQ(render::pictureSize(plat::halfSizeVariant(b.h.engine->assets.file(path))),
                std::make_pair((px.first + 1) / 2, (px.second + 1) / 2))
          << path;
    }
  }
  for (const auto& [path, sheet] : sheets) {
    const auto px = render::pictureSize(sheet->filePath);
    EXPECT_EQ(px, std::make_pair(sheet->sheetContentWidth, sheet->sheetContentHeight)) << path;
    for (const auto& f : sheet->frames) {
      EXPECT_LE(f.x + f.width, px.first) << path;
      EXPECT_LE(f.y + f.height, px.second) << path;
    }
  }
  // Every sound decodes to a length.
  std::set<std::string> sounds;
  for (const auto& line : b.h.trace)
    if (line.value("ev", "") == "audio" && line.value("op", "") == "load") sounds.insert(line["sound"]);
  EXPECT_GE(sounds.size(), 20u);
  for (const auto& path : sounds) {
    auto d = desktop::decodedDurationMs(b.h.engine->assets.file(path));
    EXPECT_TRUE(d && *d > 0) << path;
  }
  EXPECT_GE(visited, 20);
  // The language's own files are read from its folder: its pictures with words and its verses.
  if (GetParam() != "en") {
    const std::string own = std::string(FARM_ASSETS_DIR) + "/" + GetParam() + "/";
    EXPECT_EQ(b.h.engine->assets.file("images/help_content.png"), own + "images/help_content.png");
    EXPECT_EQ(b.h.engine->assets.file("audio/rock/rock_cow.mp3"), own + "audio/rock/rock_cow.mp3");
    EXPECT_EQ(b.h.engine->assets.file("images/p6_background.png"), std::string(FARM_ASSETS_DIR) + "/images/p6_background.png");
  }
  for (const auto& line : b.h.logs) {
    EXPECT_EQ(line.find("missing"), std::string::npos) << line;
    EXPECT_EQ(line.find("reject"), std::string::npos) << line;
    EXPECT_EQ(line.find("error"), std::string::npos) << line;
  }
}

std::vector<std::string> languages() { return {plat::kLanguages.begin(), plat::kLanguages.end()}; }

INSTANTIATE_TEST_SUITE_P(EveryLanguage, BookTour, ::testing::ValuesIn(languages()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

}  // namespace
