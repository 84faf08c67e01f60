#include "platform/system/photo_folder.h"

#include "platform/core/log.h"

#include <cstdio>
#include <filesystem>

namespace plat {

std::optional<std::string> PhotoFolder::saveCapture(const Group& stage) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(dir_, ec);
  if (ec || !capture_) {
    log("photos: cannot use folder " + dir_);
    return std::nullopt;
  }
  for (int n = 1; n < 100000; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "photo_%04d.png", n);
    const fs::path p = fs::path(dir_) / name;
    if (fs::exists(p, ec)) continue;
    if (!capture_(stage, p.string())) {
      log("photos: capture failed for " + p.string());
      return std::nullopt;
    }
    return p.string();
  }
  log("photos: no free name in " + dir_);
  return std::nullopt;
}

}  // namespace plat
