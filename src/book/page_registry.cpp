#include "book/page_registry.h"

#include "activities/activity_pages.h"
#include "info/info_pages.h"
#include "singalong/home_pages.h"
#include "singalong/verse_pages.h"

namespace book {

void registerPages(Book& book) {
  registerHomePages(book);
  registerActivityPages(book);
  registerInfoPages(book);
  // Last: it fills the home pages not registered by then with stand-ins.
  registerVersePages(book);
}

}  // namespace book
