#pragma once
#include <filesystem>

namespace assetgen {
// Renders every recording under out/audio. Returns the number of files that could not be written.
int generateAudio(const std::filesystem::path& out);
}
