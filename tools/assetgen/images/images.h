#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

// Draws every picture and sprite sheet (with its frame table) under out/images and out/sprites.
// Files newer than the generator are left alone. Returns the number of files that could not be
// written.
int generateImages(const std::filesystem::path& out);

// Every file that generateImages writes, relative to out ("images/p1_nav.png", ...).
std::vector<std::string> imageOutputs();

}  // namespace assetgen
