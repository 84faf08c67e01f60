#pragma once
// The desktop's photo library: the platform's photo folder in the user's pictures folder, under
// "Farm Chorus/", filled with pictures the renderer draws.
#include "platform/system/photo_folder.h"

#include <SDL.h>

#include <functional>
#include <string>

namespace render {

// `XDG_PICTURES_DIR`, else ~/Pictures, with "Farm Chorus" appended.
std::string defaultPhotosDir();

// `draw` renders the stage at canvas resolution (the caller owns nothing: the surface is freed
// once written).
using DrawStage = std::function<SDL_Surface*(const plat::Group& stage)>;
plat::PhotoFolder::Capture photoCapture(DrawStage draw);

}  // namespace render
