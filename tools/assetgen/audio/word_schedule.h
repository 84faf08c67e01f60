#pragma once
// Where each sung word of a verse goes: word k starts at the sum of delay entries 1..k, the moment
// the lyric display shows it, and must be over a little before the next word starts.
#include "singalong/verse_texts.h"

#include <cstddef>
#include <string>
#include <vector>

namespace assetgen::audio {

constexpr int kWordGapMs = 45;     // silence kept before the next word's onset
constexpr int kLongestHoldMs = 1400;  // no word is held longer than this, however long its slot
constexpr int kTailMs = 2200;      // the verse goes on this long after its last word starts

struct SungWord {
  std::string text;    // as the lyric shows it, punctuation included
  int onsetMs;         // from the start of the recording
  int budgetMs;        // the longest the sung word may last
  int semitones;       // its note, above the genre's tonic
};

// Onsets of the first `count` words: the running sums of the delay table.
std::vector<int> cumulativeOnsetsMs(const std::vector<int>& delays, std::size_t count);

// Every word the recording sings: one per delay entry, the text repeated when the table is
// longer than the text (the hip hop horse and pig recordings sing their verse twice).
std::vector<SungWord> scheduleVerse(const singalong::VerseRecording& v);

// The recording's length: its last onset plus the tail.
int verseLengthMs(const singalong::VerseRecording& v);

}  // namespace assetgen::audio
