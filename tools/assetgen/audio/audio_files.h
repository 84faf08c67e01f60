#pragma once
// Every recording the pages load, by its path under the audio folder, with how to render it.
#include "audio/pcm.h"

#include <functional>
#include <string>
#include <vector>

namespace assetgen::audio {

struct AudioFile {
  std::string path;                // under OUTDIR/audio, e.g. "rock/rock_cow.mp3"
  std::function<Samples()> render;
  bool verse;                      // a sung verse (its voice comes from the singer)
};

// The five home loops, the fifteen verses (from the verse catalogue), the three animal calls,
// the navigation click and the camera click. Written as WAV where the name ends in ".wav".
const std::vector<AudioFile>& audioFiles();

}  // namespace assetgen::audio
