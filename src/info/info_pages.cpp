#include "info/info_pages.h"

#include "framework/plain_page.h"
#include "info/info_page.h"
#include "info/options_page.h"
#include "shell/book.h"

namespace info {

void registerInfoPages(shell::Book& book) {
  shell::SceneManager& scenes = book.sceneManager();
  auto& director = scenes.engine.director;
  director.registerScene("help", [&scenes] { return std::make_unique<InfoPage>(scenes, helpRecord()); });
  director.registerScene("about", [&scenes] { return std::make_unique<InfoPage>(scenes, aboutRecord()); });
  // The options page is the template alone: swipe turning on "Shape_1", neighbours, preload.
  director.registerScene("page_18", [&scenes] { return std::make_unique<framework::PlainPage>(scenes, 18, optionsLayers()); });
}

}  // namespace info
