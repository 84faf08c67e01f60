#pragma once
// The composition root: every page module of the book, registered with the book's scene manager.
// Start-up hands this to Book::start: book.start(registerPages).
#include "shell/book.h"

namespace book {

void registerPages(Book& book);

}  // namespace book
