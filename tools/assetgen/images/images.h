#pragma once
#include <filesystem>

namespace assetgen {
// Draws every picture and sprite sheet (with its frame table) under out/images and out/sprites.
// Returns the number of files that could not be written.
int generateImages(const std::filesystem::path& out);
}
