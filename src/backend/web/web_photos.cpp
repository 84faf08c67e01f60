/*
 * Turns a capture saved by the folder into a browser download: the file is read into memory and
 * removed, and its bytes go to farm_photo_offer.
 */
#include "backend/web/web_photos.h"

#include "platform/core/log.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int farm_photo_offer(const char* name, const void* bytes, int size);

namespace web {

std::optional<std::string> WebPhotos::saveCapture(const plat::Group& stage, std::string_view title) {
  const auto file = folder_ ? folder_->saveCapture(stage, title) : std::nullopt;
  if (!file) return std::nullopt;  // the folder logged why
  std::vector<char> png;
  {
    // The inner block closes the stream before the file is removed.
    std::ifstream in(*file, std::ios::binary);
    png.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::error_code ec;
  std::filesystem::remove(*file, ec);  // the page's memory keeps no copy
  const std::string name = std::filesystem::path(*file).filename().string();
  // A file that could not be read leaves `png` empty and is reported like a refused offer.
  if (png.empty() || !farm_photo_offer(name.c_str(), png.data(), static_cast<int>(png.size()))) {
    plat::log("photo: " + name + " could not be offered for download");
    return std::nullopt;
  }
  return "Downloads/" + name;
}

}  // namespace web
