#pragma once
// The photo library on a desktop: PNG files in the user's pictures folder, under "Farm Chorus/",
// each with a new time-stamped name; an existing file is never overwritten.
#include "platform/system/devices.h"

#include <SDL.h>

#include <ctime>
#include <functional>
#include <optional>
#include <string>

namespace sdlb {

// `XDG_PICTURES_DIR`, else ~/Pictures, with "Farm Chorus" appended.
std::string defaultPhotosDir();

// "Farm Chorus 2026-12-23 04-30-12.png"; with n > 1, "... 04-30-12 (n).png".
std::string photoName(std::time_t when, int n);

// Moves `temp` to a name of `photoName` in `dir` that is not taken (hard link, then unlink, so a
// file that appeared meanwhile is not replaced). Returns the path, or nothing.
std::optional<std::string> claimUniqueName(const std::string& dir, const std::string& temp, std::time_t when);

class PhotoFolder : public plat::PhotoLibrary {
 public:
  // `draw` renders the stage at canvas resolution (caller owns nothing: the surface is freed here).
  using Draw = std::function<SDL_Surface*(const plat::Group& stage)>;
  PhotoFolder(std::string dir, Draw draw) : dir_(std::move(dir)), draw_(std::move(draw)) {}
  std::optional<std::string> saveCapture(const plat::Group& stage) override;
  const std::string& dir() const { return dir_; }

 private:
  std::string dir_;
  Draw draw_;
};

}  // namespace sdlb
