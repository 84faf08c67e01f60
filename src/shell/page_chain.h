#pragma once
// The pages swipes move through, by number from 1. The book hands it over at start-up, so that the
// page template turns, preloads and removes pages without knowing the book's shape.
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace shell {

class PageChain {
 public:
  PageChain() = default;
  explicit PageChain(std::vector<std::string> scenes) : scenes_(std::move(scenes)) {}

  int size() const { return static_cast<int>(scenes_.size()); }
  bool contains(int number) const { return number >= 1 && number <= size(); }
  const std::string& scene(int number) const {
    if (!contains(number)) throw std::out_of_range("no page " + std::to_string(number) + " in the chain");
    return scenes_[static_cast<std::size_t>(number - 1)];
  }

 private:
  std::vector<std::string> scenes_;
};

}  // namespace shell
