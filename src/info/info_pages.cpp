#include "info/info_pages.h"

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
  // The options page: the template's swipe turning on "Shape_1", neighbours and preload, and its controls.
  const int options = plan::pageOfKind(plan::PageKind::Options).number;
  shell::VariablesStore& store = book.variables();
  director.registerScene(scene(plan::PageKind::Options),
                         [&scenes, &store, options] { return std::make_unique<OptionsPage>(scenes, store, options); });
}

}  // namespace info
