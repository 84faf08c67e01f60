#pragma once
// A photo library kept as a folder of PNG files with unique, time-stamped names. The picture is written under a
// temporary name and given its name only once the whole file is written, flushed and closed, so a
// photo that is reported saved is complete, and a failed one leaves nothing behind.
#include "platform/system/devices.h"

#include <ctime>
#include <functional>
#include <optional>
#include <string>

namespace plat {

// The n-th name tried for a photo taken at `when` (n counts from 1), in local time:
// "Farm Chorus 2026-12-23 04-30-12.png"; with n > 1, "... 04-30-12 (n).png". Photos sort by the
// time they were taken.
std::string photoName(std::time_t when, int n);

// Gives the finished file `temp` the first name not taken in `dir` (so nothing there is replaced)
// and removes `temp`. The path, or nothing (logged).
std::optional<std::string> claimPhotoName(const std::string& dir, const std::string& temp, std::time_t when);

class PhotoFolder : public PhotoLibrary {
 public:
  // Writes the stage as a PNG file at `pngFile`; true only when the whole file was written.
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
