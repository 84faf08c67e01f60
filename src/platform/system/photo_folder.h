#pragma once
// A photo library kept as a folder of PNG files with unique, time-stamped names. The picture is written under a
// temporary name and given its name only once the whole file is written, flushed and closed, so a
// photo that is reported saved is complete, and a failed one leaves nothing behind.
#include "platform/system/devices.h"

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

// The n-th name tried for a photo titled `title` taken at the calendar time `when` (n counts
// from 1): "Farm Chorus 2026-12-23 04-30-12.png"; with n > 1, "... 04-30-12 (n).png". Photos sort
// by the time they were taken.
std::string photoName(const std::tm& when, int n, std::string_view title);

// Gives the finished file `temp` the first name not taken in `dir` (so nothing there is replaced)
// and removes `temp`. The path, or nothing (logged).
std::optional<std::string> claimPhotoName(const std::string& dir, const std::string& temp, const std::tm& when,
                                          std::string_view title);

// The reader's local time now: what a photo on a device is named after.
std::tm localTimeNow();

class PhotoFolder : public PhotoLibrary {
 public:
  // Writes the stage as a PNG file at `pngFile`; true only when the whole file was written.
  using Capture = std::function<bool(const Group& stage, const std::string& pngFile)>;
  // When a photo is taken; a run on a virtual clock supplies its own so its names repeat.
  using Stamp = std::function<std::tm()>;
  PhotoFolder(std::string dir, Capture capture, Stamp stamp = localTimeNow)
      : dir_(std::move(dir)), capture_(std::move(capture)), stamp_(std::move(stamp)) {}
  // Creates the folder when needed; never overwrites an earlier photo.
  std::optional<std::string> saveCapture(const Group& stage, std::string_view title) override;
  const std::string& dir() const { return dir_; }

 private:
  std::string dir_;
  Capture capture_;
  Stamp stamp_;
};

}  // namespace plat
