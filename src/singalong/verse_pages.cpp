#include "singalong/verse_pages.h"

#include "shell/book.h"
#include "singalong/lyric_display.h"
#include "singalong/verse_page.h"

namespace singalong {

void registerVersePages(shell::Book& book) {
  shell::SceneManager& scenes = book.sceneManager();
  auto& director = scenes.engine.director;
  for (const auto& record : verseCatalogue())
    director.registerScene(record.sceneName(), [&scenes, &record] {
      return std::make_unique<VersePage>(scenes, record);
    });
  book.stateHooks.push_back([&scenes](nlohmann::json& state) {
    LyricDisplay::describe(scenes.findSharedModule<LyricDisplay>(), state);
    const auto* shown = dynamic_cast<const VersePage*>(scenes.engine.director.module(scenes.getCurrent()));
    if (shown) shown->sing().describe(state);
  });
}

}  // namespace singalong
