/*
 * Saves a picture in two steps: the capture callback writes a hidden temporary in the photo
 * folder, then that file is given the first free time-stamped name. The temporary is removed
 * whether or not a name was found.
 */
#include "platform/system/photo_folder.h"

#include "platform/core/log.h"
#include "platform/system/files.h"

#include <unistd.h>

#include <filesystem>

namespace plat {

std::string photoName(std::time_t when, int n) {
  std::tm tm{};
  localtime_r(&when, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H-%M-%S", &tm);
  std::string name = std::string("Farm Chorus ") + stamp;
  if (n > 1) name += " (" + std::to_string(n) + ")";
  return name + ".png";
}

std::optional<std::string> claimPhotoName(const std::string& dir, const std::string& temp, std::time_t when) {
  // A second photo within the same second finds the plain name taken and gets " (2)".
  auto path = linkToFreeName(temp, [&](int n) { return dir + "/" + photoName(when, n); }, 100000);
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
  // Being in the target folder lets the file be linked to its final name, and the process id keeps
  // two running programs apart.
  const std::string temp = dir_ + "/.capture-" + std::to_string(::getpid()) + ".png";
  if (!capture_(stage, temp)) {
    ::unlink(temp.c_str());
    log("photos: the picture could not be written; no photo saved in " + dir_);
    return std::nullopt;
  }
  return claimPhotoName(dir_, temp, std::time(nullptr));
}

}  // namespace plat
