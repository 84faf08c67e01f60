#include "farm/const.h"
#include "framework/plain_page.h"
#include "shell/book.h"
#include "singalong/verse_pages.h"

namespace book {

void registerPages(Book& book) {
  registerFarmModule(book);
  SceneManager& sm = book.sceneManager();
  sm.engine.director.registerScene("page_1", [&sm] {
    return std::make_unique<PlainPage>(sm, 1, standInHomeLayers());
  });
  // Last: it fills the home pages not registered by then with stand-ins.
  registerVersePages(book);
}

}  // namespace book
