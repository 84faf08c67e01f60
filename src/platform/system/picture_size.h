#pragma once
// A picture file's pixel size, read from its header alone: cheap enough to check a picture before
// anything decodes it. PNG, and WebP (the browser's book reads its pictures as WebP).
#include <string>
#include <utility>

namespace plat {

// The bytes read: enough for a PNG's header (24) and for every kind of WebP's (30).
inline constexpr int kPictureHeaderBytes = 30;

// Width and height as the header declares them, or zeros when the file is missing, is neither a
// PNG nor a WebP, or declares a size no such file may have (zero, or above 2^31 - 1).
std::pair<int, int> pictureSize(const std::string& file);

}  // namespace plat
