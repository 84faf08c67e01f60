#include "book/page_registry.h"

#include "activities/activity_pages.h"
#include "info/info_pages.h"
#include "singalong/home_pages.h"
#include "singalong/verse_pages.h"

namespace book {

void registerPages(shell::Book& book) {
  singalong::registerHomePages(book);
  activities::registerActivityPages(book);
  info::registerInfoPages(book);
  // Last: it fills the home pages not registered by then with stand-ins.
  singalong::registerVersePages(book);
}

}  // namespace book
