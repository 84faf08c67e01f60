#pragma once
namespace shell {
class Book;
}  // namespace shell

namespace singalong {
// Registers the five genre homes and the genre chooser.
void registerHomePages(shell::Book& book);
}  // namespace singalong
