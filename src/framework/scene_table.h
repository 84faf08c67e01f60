#pragma once
// The book's page numbering: pages 1..23 form the chain swipes move through.
#include <string>

namespace framework {

constexpr int kTotalPages = 23;

// "page_" followed by the number, except 5, which is the genre chooser "select".
std::string sceneOfNumber(int n);

}  // namespace framework
