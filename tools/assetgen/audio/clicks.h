#pragma once
// The interface sounds: the navigation click and the camera shutter.
#include "audio/pcm.h"

namespace assetgen::audio {

Samples navigationClick();  // a short bright two-note blip
Samples cameraClick();      // a shutter opening and closing

}  // namespace assetgen::audio
