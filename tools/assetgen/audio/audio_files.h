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
  // An MP3's quality on LAME's variable bit rate scale (0 best, 9 smallest): 5 averages about
  // 70 kbit/s on these mono recordings. A band alone is a practice track under the child's voice,
  // so it takes 7 (about 50 kbit/s): what a reader keeps offline stays small.
  int vbrQuality = 5;
};

// The fifteen verses of each language (from the verse catalogue; English at the top of the
// folder, each other language in its own), the fifteen bands without the voice, the five home loops, the three animal calls, the
// navigation click and the camera click. Written as WAV where the name ends in ".wav".
const std::vector<AudioFile>& audioFiles();

// Where a file goes, relative to OUTDIR: "audio/rock/rock_cow.mp3", "es/audio/rock/rock_cow.mp3".
std::string outputPath(const AudioFile& f);

}  // namespace assetgen::audio
