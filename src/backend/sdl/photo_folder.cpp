#include "backend/sdl/photo_folder.h"

#include "backend/sdl/capture.h"
#include "platform/core/log.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace sdlb {

std::string defaultPhotosDir() {
  std::string base;
  if (const char* x = std::getenv("XDG_PICTURES_DIR"); x && *x) {
    base = x;
  } else {
    const char* home = std::getenv("HOME");
    base = std::string(home && *home ? home : ".") + "/Pictures";
  }
  return base + "/Farm Chorus";
}

std::string photoName(std::time_t when, int n) {
  std::tm tm{};
  localtime_r(&when, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H-%M-%S", &tm);
  std::string name = std::string("Farm Chorus ") + stamp;
  if (n > 1) name += " (" + std::to_string(n) + ")";
  return name + ".png";
}

std::optional<std::string> claimUniqueName(const std::string& dir, const std::string& temp, std::time_t when) {
  for (int n = 1; n < 1000; ++n) {
    const std::string path = dir + "/" + photoName(when, n);
    if (::link(temp.c_str(), path.c_str()) == 0) {
      ::unlink(temp.c_str());
      return path;
    }
    if (errno != EEXIST) break;
  }
  plat::log("photos: no free name for the picture in " + dir);
  ::unlink(temp.c_str());
  return std::nullopt;
}

std::optional<std::string> PhotoFolder::saveCapture(const plat::Group& stage) {
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  if (ec) {
    plat::log("photos: cannot make " + dir_ + ": " + ec.message());
    return std::nullopt;
  }
  SDL_Surface* pic = draw_ ? draw_(stage) : nullptr;
  if (!pic) {
    plat::log("photos: the screen could not be captured");
    return std::nullopt;
  }
  const std::string temp = dir_ + "/.capture-" + std::to_string(::getpid()) + ".png";
  const bool written = writePng(pic, temp);
  SDL_FreeSurface(pic);
  if (!written) return std::nullopt;
  return claimUniqueName(dir_, temp, std::time(nullptr));
}

}  // namespace sdlb
