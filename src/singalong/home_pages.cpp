#include "singalong/home_pages.h"

#include "plan/book_plan.h"
#include "shell/book.h"
#include "singalong/genre_select.h"
#include "singalong/home_page.h"

namespace singalong {

void registerHomePages(shell::Book& book) {
  shell::SceneManager& sm = book.sceneManager();
  auto& director = sm.engine.director;
  for (const auto& record : homeRecords())
    director.registerScene(std::string(plan::chainScene(record.number)),
                           [&sm, &record] { return std::make_unique<HomePage>(sm, record); });
  shell::VariablesStore& store = book.variables();
  director.registerScene(std::string(plan::pageOfKind(plan::PageKind::Chooser).scene), [&sm, &store] { return std::make_unique<GenreSelect>(sm, store); });
}

}  // namespace singalong
