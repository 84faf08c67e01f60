/*
 * Saves a photo in two stages: the capture callback writes the picture under a temporary name
 * inside the photo folder, then the finished file gets the first free time-stamped name. Both
 * names lie in one folder because a hard link cannot cross file systems.
 */
#include "platform/system/photo_folder.h"

#include "platform/core/log.h"
#include "platform/system/files.h"

#include <unistd.h>

#include <filesystem>

namespace plat {

std::tm localTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return tm;
}

std::string photoName(const std::tm& when, int n, std::string_view title) {
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H-%M-%S", &when);
  std::string name = std::string(title) + " " + stamp;
  if (n > 1) name += " (" + std::to_string(n) + ")";
  return name + ".png";
}

std::optional<std::string> claimPhotoName(const std::string& dir, const std::string& temp, const std::tm& when,
                                          std::string_view title) {
  // Once the link exists, the unlink drops only the temporary name and the picture lives on under
  // its new one; when no name was free, it removes the picture itself.
  auto path = linkToFreeName(temp, [&](int n) { return dir + "/" + photoName(when, n, title); }, 100000);
  ::unlink(temp.c_str());
  if (!path) log("photos: no free name for the picture in " + dir);
  return path;
}

std::optional<std::string> PhotoFolder::saveCapture(const Group& stage, std::string_view title) {
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  if (ec || !capture_) {
    log("photos: cannot use folder " + dir_ + (ec ? ": " + ec.message() : ""));
    return std::nullopt;
  }
  // The process id keeps two running programs from writing into the same temporary file.
  const std::string temp = dir_ + "/.capture-" + std::to_string(::getpid()) + ".png";
  if (!capture_(stage, temp)) {
    ::unlink(temp.c_str());
    log("photos: the picture could not be written; no photo saved in " + dir_);
    return std::nullopt;
  }
  // The time is asked for only after the picture is written; an empty `stamp_` falls back to the
  // local clock.
  return claimPhotoName(dir_, temp, stamp_ ? stamp_() : localTimeNow(), title);
}

}  // namespace plat
