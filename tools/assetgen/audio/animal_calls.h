#pragma once
// The farm animals' calls, synthesised as a voice through moving formants.
#include "audio/pcm.h"

namespace assetgen::audio {

Samples moo();    // a long low call that opens from a hum
Samples neigh();  // a high, shaking whinny falling away, then a snort
Samples oink();   // three short nasal grunts

}  // namespace assetgen::audio
