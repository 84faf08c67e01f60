#include "info/info_pages.h"

#include "framework/plain_page.h"
#include "info/info_page.h"
#include "info/options_page.h"
#include "plan/book_plan.h"
#include "shell/book.h"

namespace info {

void registerInfoPages(shell::Book& book) {
  shell::SceneManager& scenes = book.sceneManager();
  auto& director = scenes.engine.director;
  auto scene = [](plan::PageKind kind) { return std::string(plan::pageOfKind(kind).scene); };
  director.registerScene(scene(plan::PageKind::Help), [&scenes] { return std::make_unique<InfoPage>(scenes, helpRecord()); });
  director.registerScene(scene(plan::PageKind::About), [&scenes] { return std::make_unique<InfoPage>(scenes, aboutRecord()); });
  // The options page is the template (swipe turning on "Shape_1", neighbours, preload) with its controls.
  director.registerScene(scene(plan::PageKind::Options), [&scenes] { return std::make_unique<OptionsPage>(scenes); });
}

}  // namespace info
