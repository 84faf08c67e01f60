#pragma once
// Registers the fifteen verse pages.
namespace shell {
class Book;
}  // namespace shell

namespace singalong {

void registerVersePages(shell::Book& book);

}  // namespace singalong
