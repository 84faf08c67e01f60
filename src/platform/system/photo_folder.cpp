#include "platform/system/photo_folder.h"

#include "platform/core/log.h"
#include "platform/system/files.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace plat {

std::string numberedPhotoName(std::time_t, int n) {
  char name[32];
  std::snprintf(name, sizeof name, "photo_%04d.png", n);
  return name;
}

std::optional<std::string> claimPhotoName(const std::string& dir, const std::string& temp, const PhotoNaming& naming,
                                          std::time_t when) {
  auto path = linkToFreeName(temp, [&](int n) { return dir + "/" + naming(when, n); }, 100000);
  ::unlink(temp.c_str());
  if (!path) log("photos: no free name for the picture in " + dir);
  return path;
}

std::optional<std::string> PhotoFolder::saveCapture(const Group& stage) {
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  if (ec || !capture_) {
    log("photos: cannot use folder " + dir_ + (ec ? ": " + ec.message() : ""));
    return std::nullopt;
  }
  const std::string temp = dir_ + "/.capture-" + std::to_string(::getpid()) + ".png";
  if (!capture_(stage, temp)) {
    ::unlink(temp.c_str());
    log("photos: the picture could not be written; no photo saved in " + dir_);
    return std::nullopt;
  }
  return claimPhotoName(dir_, temp, naming_, std::time(nullptr));
}

}  // namespace plat
