#pragma once
// Every recording the pages load, by its path under the audio folder, with how to render it.
#include "audio/pcm.h"

#include <functional>
#include <string>
#include <vector>

namespace assetgen::audio {

struct AudioFile {
  std::string path;                // under OUTDIR/<language>/audio, e.g. "rock/rock_cow.mp3"
  std::string language;            // the language folder, empty for English and the shared sounds
  std::function<Samples()> render;
  bool verse;                      // a sung verse (its voice comes from the singer)
};

// The fifteen verses of each language (from the verse catalogue; English at the top of the
// folder, each other language in its own), the fifteen bands without the voice, the five home loops, the three animal calls, the
// navigation click and the camera click. Written as WAV where the name ends in ".wav".
const std::vector<AudioFile>& audioFiles();

// Where a file goes, relative to OUTDIR: "audio/rock/rock_cow.mp3", "es/audio/rock/rock_cow.mp3".
std::string outputPath(const AudioFile& f);

}  // namespace assetgen::audio
