#pragma once
// A photo library kept as a folder of PNG files with unique names.
#include "platform/system/devices.h"

#include <functional>
#include <string>

namespace plat {

class PhotoFolder : public PhotoLibrary {
 public:
  using Capture = std::function<bool(const Group& stage, const std::string& pngFile)>;
  PhotoFolder(std::string dir, Capture capture) : dir_(std::move(dir)), capture_(std::move(capture)) {}
  // Creates the folder when needed; never overwrites an earlier photo.
  std::optional<std::string> saveCapture(const Group& stage) override;
  const std::string& dir() const { return dir_; }

 private:
  std::string dir_;
  Capture capture_;
};

}  // namespace plat
