#pragma once
// The photo library on a desktop: PNG files in the user's pictures folder, under "Farm Chorus/",
// each with a new time-stamped name; an existing file is never overwritten.
#include "platform/system/photo_folder.h"

#include <SDL.h>

#include <ctime>
#include <functional>
#include <string>

namespace sdlb {

// `XDG_PICTURES_DIR`, else ~/Pictures, with "Farm Chorus" appended.
std::string defaultPhotosDir();

// "Farm Chorus 2026-12-23 04-30-12.png"; with n > 1, "... 04-30-12 (n).png".
std::string photoName(std::time_t when, int n);

class PhotoFolder : public plat::PhotoFolder {
 public:
  // `draw` renders the stage at canvas resolution (caller owns nothing: the surface is freed here).
  using Draw = std::function<SDL_Surface*(const plat::Group& stage)>;
  PhotoFolder(std::string dir, Draw draw);
};

}  // namespace sdlb
