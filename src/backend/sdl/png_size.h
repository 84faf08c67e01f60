#pragma once
// A PNG file's pixel size, read from its header alone.
#include <string>
#include <utility>

namespace sdlb {

// Width and height, or zeros when the file is missing or not a PNG.
std::pair<int, int> pngSize(const std::string& file);

}  // namespace sdlb
