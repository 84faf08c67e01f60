#pragma once
// The help, about and options pages.
namespace shell {
class Book;
}  // namespace shell

namespace info {

void registerInfoPages(shell::Book& book);

}  // namespace info
