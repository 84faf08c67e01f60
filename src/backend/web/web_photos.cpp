#include "backend/web/web_photos.h"

#include "backend/sdl/photo_folder.h"
#include "platform/core/log.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int farm_photo_offer(const char* name, const void* bytes, int size);

namespace webb {

std::optional<std::string> WebPhotos::saveCapture(const plat::Group& stage) {
  const std::string temp = "/tmp/farm-photo.png";
  std::optional<std::string> offered;
  if (capture_ && capture_(stage, temp)) {
    std::ifstream in(temp, std::ios::binary);
    const std::vector<char> png{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string name = sdlb::photoName(std::time(nullptr), 1);
    if (!png.empty() && farm_photo_offer(name.c_str(), png.data(), static_cast<int>(png.size())))
      offered = "Downloads/" + name;
  } else {
    plat::log("photo: the picture could not be made");
  }
  std::remove(temp.c_str());
  return offered;
}

}  // namespace webb
