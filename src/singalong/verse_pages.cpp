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
  shell::SceneManager& scenes = book.sceneManager();
  auto& director = scenes.engine.director;
  for (const auto& record : verseCatalogue())
    director.registerScene(record.sceneName(), [&scenes, &record] {
      return std::make_unique<VersePage>(scenes, record);
    });
  for (int n : homeNumbers()) {
    const std::string scene = framework::sceneOfNumber(n);
    if (director.isRegistered(scene)) continue;
    director.registerScene(
        scene, [&scenes, n] { return std::make_unique<framework::PlainPage>(scenes, n, framework::standInHomeLayers()); });
  }
  book.stateHooks.push_back([&scenes](nlohmann::json& state) {
    if (const auto* lyric = scenes.findSharedModule<LyricDisplay>()) lyric->describe(state);
  });
}

}  // namespace singalong
