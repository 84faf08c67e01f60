#include "farm/const.h"
#include "shell/book.h"
#include "singalong/home_pages.h"

namespace book {

void registerPages(Book& book) {
  registerFarmModule(book);
  registerHomePages(book);
}

}  // namespace book
