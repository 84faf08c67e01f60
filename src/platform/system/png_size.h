#pragma once
// A PNG file's pixel size, read from its header alone: cheap enough to check a picture before
// anything decodes it.
#include <string>
#include <utility>

namespace plat {

// Width and height as the header declares them, or zeros when the file is missing, is not a
// PNG, or declares a size no PNG may have (zero, or above 2^31 - 1).
std::pair<int, int> pngSize(const std::string& file);

}  // namespace plat
