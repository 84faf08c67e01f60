#pragma once
// The composition root: every page module of the book, registered with the book's scene manager.
// Start-up hands this to Book::start: book.start(registerPages).
#include "shell/book.h"

namespace book {

void registerPages(shell::Book& book);

}  // namespace book
