/*
 * Sets the scene manager's chain from the book plan, then lets each page module register its
 * pages, so the chain is in place before the first module runs.
 */
#include "book/page_registry.h"

#include "activities/activity_pages.h"
#include "info/info_pages.h"
#include "plan/book_plan.h"
#include "singalong/home_pages.h"
#include "singalong/verse_pages.h"

namespace book {

shell::PageChain planChain() {
  std::vector<std::string> scenes;
  // Scenes count from 1, so the loop includes kChainLength itself.
  for (int n = 1; n <= plan::kChainLength; ++n) scenes.emplace_back(plan::chainScene(n));
  return shell::PageChain(std::move(scenes));
}

void registerPages(shell::Book& book) {
  book.sceneManager().chain = planChain();
  singalong::registerHomePages(book);
  activities::registerActivityPages(book);
  info::registerInfoPages(book);
  singalong::registerVersePages(book);
}

}  // namespace book
