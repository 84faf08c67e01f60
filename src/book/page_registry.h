#pragma once
// The composition root: hands the scene manager the chain of pages from the book plan and registers
// every page module of the book with it. Start-up hands this to Book::start: book.start(registerPages).
#include "shell/book.h"

namespace book {

void registerPages(shell::Book& book);
// The plan's chain of pages, page 1 first.
shell::PageChain planChain();

}  // namespace book
