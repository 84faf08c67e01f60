#pragma once
// Registers the fifteen verse pages, and plain stand-ins for the genre home pages that they turn
// to when no home page is registered under that name yet.
#include "singalong/verse_farm.h"

namespace book {

class Book;

void registerVersePages(Book& book, VerseFarm& farm);

}  // namespace book
