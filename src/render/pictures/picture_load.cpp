#include "render/pictures/picture_load.h"

#include "render/pictures/png_size.h"
#include "platform/core/log.h"

#include <SDL_image.h>

#include <mutex>
#include <set>

namespace render {

namespace {

// Pictures are read on worker threads too: one line per refused file, whichever thread read it.
void reportOnce(const std::string& file, int w, int h) {
  static std::mutex m;
  static std::set<std::string> reported;
  std::lock_guard<std::mutex> lock(m);
  if (reported.insert(file).second)
    plat::log("picture " + file + " declares " + std::to_string(w) + "x" + std::to_string(h) +
              " pixels, more than any picture may have; it is not read");
}

}  // namespace

SDL_Surface* loadPicture(const std::string& file) {
  const auto [w, h] = pngSize(file);
  if (w > kMaxPictureSide || h > kMaxPictureSide || static_cast<long>(w) * h > kMaxPicturePixels) {
    reportOnce(file, w, h);
    return nullptr;
  }
  return IMG_Load(file.c_str());
}

}  // namespace render
