#pragma once
#include "output/jobs.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

using ImagesReport = JobReport;

// Draws the pictures and sprite sheets (with their frame tables) under out/images and
// out/sprites: all of them, or those whose path relative to out `wanted` accepts. Files newer
// than the generator are left alone.
ImagesReport drawImages(const std::filesystem::path& out,
                        const std::function<bool(std::string_view)>& wanted = {});

// Draws all of them; returns the number of files that could not be written.
int generateImages(const std::filesystem::path& out);

// Every file that generateImages writes, relative to out ("images/p1_nav.png", ...).
std::vector<std::string> imageOutputs();

}  // namespace assetgen
