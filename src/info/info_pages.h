#pragma once
// The help, about and options pages.
namespace book {

class Book;
void registerInfoPages(Book& book);

}  // namespace book
