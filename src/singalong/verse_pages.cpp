#include "singalong/verse_pages.h"

#include "shell/book.h"
#include "singalong/lyric_display.h"
#include "singalong/verse_page.h"

namespace singalong {

void registerVersePages(shell::Book& book) {
  shell::SceneManager& sm = book.sceneManager();
  auto& director = sm.engine.director;
  for (const auto& record : verseCatalogue())
    director.registerScene(record.sceneName(), [&sm, &record] {
      return std::make_unique<VersePage>(sm, record);
    });
  book.stateHooks.push_back([&sm](nlohmann::json& state) {
    LyricDisplay::describe(sm.findSharedModule<LyricDisplay>(), state);
  });
}

}  // namespace singalong
