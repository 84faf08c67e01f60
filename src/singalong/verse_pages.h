#pragma once
// Registers the fifteen verse pages, and plain stand-ins for the genre home pages that they turn
// to when no home page is registered under that name yet.
namespace shell {
class Book;
}  // namespace shell

namespace singalong {

void registerVersePages(shell::Book& book);

}  // namespace singalong
