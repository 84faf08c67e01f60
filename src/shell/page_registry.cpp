#include "activities/activity_pages.h"
#include "framework/plain_page.h"
#include "info/info_pages.h"
#include "shell/book.h"

namespace book {

void registerPages(Book& book) {
  SceneManager& sm = book.sceneManager();
  sm.engine.director.registerScene("page_1", [&sm] {
    return std::make_unique<PlainPage>(sm, 1, standInHomeLayers());
  });
  registerActivityPages(book);
  registerInfoPages(book);
}

}  // namespace book
