#pragma once
// What makes each genre sound like itself: tempo, key, feel and the voice that sings it.
#include "singalong/verse_texts.h"

namespace assetgen::audio {

struct GenreStyle {
  singalong::Genre genre;
  double bpm;
  int keyMidi;         // the tonic the voice sings from; the band plays in the same key
  bool minor;          // a minor key (the hip hop beat), with the tune folded into a chant
  double swing;        // share of a step by which off-beats are pushed late (0 = straight)
  bool swingSixteenths;  // swing the 16th off-beats instead of the 8th off-beats
  const char* voiceVariant;  // espeak-ng variant of the language's voice ("f5": "en+f5")
  int voiceRange;      // espeak-ng pitch range: 0 sings on one pitch per word, more speaks
  const char* harmonyVariant;  // a second singer a diatonic third below, or nullptr
  float bedBelowVoiceDb;  // how far the band's loudness sits under the sung words
  double reverbSize;   // the room: small for the farmyard, large for the church
  float reverbWet;
};

const GenreStyle& styleOf(singalong::Genre g);

}  // namespace assetgen::audio
