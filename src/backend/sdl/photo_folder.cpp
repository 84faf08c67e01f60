/*
 * Supplies the desktop's parts of the platform photo folder: a default directory, file names made
 * from a time and a number, and a callback that draws the stage and passes the surface to
 * writePicture.
 */
#include "backend/sdl/photo_folder.h"

#include "backend/sdl/capture.h"

#include <cstdlib>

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
  // The first name of a given second stays plain; n = 2 ends in " (2).png".
  if (n > 1) name += " (" + std::to_string(n) + ")";
  return name + ".png";
}

PhotoFolder::PhotoFolder(std::string dir, Draw draw)
    : plat::PhotoFolder(
          std::move(dir),
          [draw = std::move(draw)](const plat::Group& stage, const std::string& pngFile) {
            return writePicture(draw ? draw(stage) : nullptr, pngFile);
          },
          photoName) {}

}  // namespace sdlb
