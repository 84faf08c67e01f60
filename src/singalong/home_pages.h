#pragma once
namespace book {
class Book;
// Registers the five genre homes and the genre chooser "select".
void registerHomePages(Book& book);
}  // namespace book
