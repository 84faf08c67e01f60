#include "activities/activity_pages.h"
#include "farm/const.h"
#include "info/info_pages.h"
#include "shell/book.h"
#include "singalong/home_pages.h"
#include "singalong/verse_pages.h"

namespace book {

void registerPages(Book& book) {
  registerFarmModule(book);
  registerHomePages(book);
  registerActivityPages(book);
  registerInfoPages(book);
  // Last: it fills the home pages not registered by then with stand-ins.
  registerVersePages(book);
}

}  // namespace book
