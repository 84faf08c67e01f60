/*
 * Ties scene names to factories: registering builds no page, a page is made when its factory runs.
 */
#include "singalong/home_pages.h"

#include "plan/book_plan.h"
#include "shell/book.h"
#include "singalong/genre_select.h"
#include "singalong/home_page.h"

namespace singalong {

void registerHomePages(shell::Book& book) {
  shell::SceneManager& scenes = book.sceneManager();
  auto& director = scenes.engine.director;
  // The factories keep references into this list, which is safe to hold because homeRecords()
  // returns one static vector.
  for (const auto& record : homeRecords())
    director.registerScene(std::string(plan::chainScene(record.number)),
                           [&scenes, &record] { return std::make_unique<HomePage>(scenes, record); });
  shell::VariablesStore& store = book.variables();
  director.registerScene(std::string(plan::pageOfKind(plan::PageKind::Chooser).scene), [&scenes, &store] { return std::make_unique<GenreSelect>(scenes, store); });
}

}  // namespace singalong
