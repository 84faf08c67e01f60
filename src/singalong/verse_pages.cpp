#include "singalong/verse_pages.h"

#include "framework/plain_page.h"
#include "shell/book.h"
#include "singalong/lyric_display.h"
#include "singalong/verse_page.h"

#include <set>

namespace singalong {

namespace {

// The genre home pages, one per genre: each cow page turns back to it, the last page forward.
std::set<int> homeNumbers() {
  std::set<int> homes;
  for (const auto& r : verseCatalogue())
    if (r.kind == TurnKind::LastOfGenre) homes.insert(r.home);
  return homes;
}

}  // namespace

void registerVersePages(shell::Book& book) {
  shell::SceneManager& sm = book.sceneManager();
  auto& director = sm.engine.director;
  for (const auto& record : verseCatalogue())
    director.registerScene(record.sceneName(), [&sm, &record] {
      return std::make_unique<VersePage>(sm, record);
    });
  for (int n : homeNumbers()) {
    const std::string scene = framework::sceneOfNumber(n);
    if (director.isRegistered(scene)) continue;
    director.registerScene(
        scene, [&sm, n] { return std::make_unique<framework::PlainPage>(sm, n, framework::standInHomeLayers()); });
  }
  book.stateHooks.push_back([&sm](nlohmann::json& state) {
    if (const auto* lyric = sm.findSharedModule<LyricDisplay>()) lyric->describe(state);
  });
}

}  // namespace singalong
