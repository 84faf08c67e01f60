#pragma once
// The colouring and voice-recorder pages, and their part of the automation state.
namespace shell {
class Book;
}  // namespace shell

namespace activities {

void registerActivityPages(shell::Book& book);

}  // namespace activities
