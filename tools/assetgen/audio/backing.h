#pragma once
// The band: eight bars of drums, bass and chords per genre, plus the tune for the home loops.
#include "audio/pcm.h"
#include "singalong/verse_texts.h"

namespace assetgen::audio {

struct LoopStems {
  Samples bed;   // drums, bass and chords; loops without a seam
  Samples tune;  // the song's tune on the genre's lead instrument; loops likewise
};

// Renders the eight-bar stems of a genre. Every note that rings past the loop point is carried
// over onto the loop's start, so the loop repeats without a click.
LoopStems renderLoopStems(singalong::Genre g);

// The home page loop: the whole band with the tune.
Samples homeLoop(singalong::Genre g);

// The band under a sung verse: the loop repeated for `length` samples and fading out over its last
// `fadeSamples`. The tune plays along only in an intro of `introLength` samples (when it is long
// enough to be worth it) and gives way before the voice comes in. The stems are rendered once per
// run and shared by the verses of a genre.
Samples verseBand(singalong::Genre g, std::size_t length, std::size_t introLength, std::size_t fadeSamples);

}  // namespace assetgen::audio
