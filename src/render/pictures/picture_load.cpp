/*
 * Checks a picture's declared size before handing it to the decoder, and looks up a replacement
 * file for one that failed. The two steps are not chained here: after a null surface the caller
 * asks for the shared file and loads that itself.
 */
#include "render/pictures/picture_load.h"

#include "render/pictures/picture_size.h"
#include "platform/core/log.h"
#include "platform/system/assets.h"

#include <SDL_image.h>

#include <mutex>
#include <set>

namespace render {

namespace {

// Pictures are read on worker threads too: one line per file and kind, whichever thread read it.
void reportOnce(const std::string& key, const std::string& line) {
  // The lock spans the insert and the log call, so two workers cannot both find a key new.
  static std::mutex m;
  static std::set<std::string> reported;
  std::lock_guard<std::mutex> lock(m);
  if (reported.insert(key).second) plat::log(line);
}

}  // namespace

SDL_Surface* loadPicture(const std::string& file) {
  const auto [w, h] = pictureSize(file);
  // Testing the sides first bounds the product at 8192 x 8192, which fits a 32-bit long. By area,
  // 8192 x 3072 just passes and 8192 x 3073 does not.
  if (w > kMaxPictureSide || h > kMaxPictureSide || static_cast<long>(w) * h > kMaxPicturePixels) {
    reportOnce(file, "picture " + file + " declares " + std::to_string(w) + "x" + std::to_string(h) +
                         " pixels, more than any picture may have; it is not read");
    return nullptr;
  }
  return IMG_Load(file.c_str());
}

std::string sharedPictureFor(const std::string& file) {
  std::string shared = plat::sharedCopyOf(file);
  // The prefix keeps this key apart from the size report's, so one file can log both lines.
  if (!shared.empty())
    reportOnce("shared:" + file, "picture " + file + " cannot be read; the shared " + shared + " is drawn in its place");
  return shared;
}

}  // namespace render
