#pragma once
// A photo library kept as a folder of PNG files with unique names. The picture is written under a
// temporary name and given its name only once the whole file is written, flushed and closed, so a
// photo that is reported saved is complete, and a failed one leaves nothing behind.
#include "platform/system/devices.h"

#include <ctime>
#include <functional>
#include <optional>
#include <string>

namespace plat {

// The n-th name tried for a photo taken at `when` (n counts from 1).
using PhotoNaming = std::function<std::string(std::time_t when, int n)>;
// "photo_0001.png", "photo_0002.png", ...
std::string numberedPhotoName(std::time_t when, int n);

// Gives the finished file `temp` the first name of `naming` not taken in `dir` (so nothing there
// is replaced) and removes `temp`. The path, or nothing (logged).
std::optional<std::string> claimPhotoName(const std::string& dir, const std::string& temp, const PhotoNaming& naming,
                                          std::time_t when);

class PhotoFolder : public PhotoLibrary {
 public:
  // Writes the stage as a PNG file at `pngFile`; true only when the whole file was written.
  using Capture = std::function<bool(const Group& stage, const std::string& pngFile)>;
  PhotoFolder(std::string dir, Capture capture, PhotoNaming naming = numberedPhotoName)
      : dir_(std::move(dir)), capture_(std::move(capture)), naming_(std::move(naming)) {}
  // Creates the folder when needed; never overwrites an earlier photo.
  std::optional<std::string> saveCapture(const Group& stage) override;
  const std::string& dir() const { return dir_; }

 private:
  std::string dir_;
  Capture capture_;
  PhotoNaming naming_;
};

}  // namespace plat
