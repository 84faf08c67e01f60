#pragma once
// The colouring and voice-recorder pages, and their part of the automation state.
namespace book {

class Book;
void registerActivityPages(Book& book);

}  // namespace book
