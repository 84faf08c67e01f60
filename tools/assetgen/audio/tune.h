#pragma once
// The song's tune: one note per sung word, and the same tune in bars for the instrumental loops.
#include "singalong/verse_texts.h"

#include <vector>

namespace assetgen::audio {

// Semitones above the key's tonic, one per word, for a text of 39 (base), 30 (gospel: the fourth
// line is one held refrain word) or 78 (two passes) words. Other lengths repeat the base tune.
std::vector<int> verseTune(std::size_t words, bool hipHop);

// A note of the eight-bar instrumental tune, in beats from the start of the loop.
struct TuneNote {
  double beat, beats;
  int semitones;
};
std::vector<TuneNote> loopTune(bool hipHop);

// A diatonic third below a major-scale degree given in semitones.
int thirdBelow(int semitones);

}  // namespace assetgen::audio
