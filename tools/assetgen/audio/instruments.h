#pragma once
// Instrument voices: each adds one note or hit into a buffer at a sample offset.
#include "audio/pcm.h"

#include <cstdint>
#include <vector>

namespace assetgen::audio {

struct Hit {
  std::size_t at;      // start, in samples
  float level;         // 0..1
  std::uint64_t seed;  // noise seed, so that repeated hits differ a little but reproducibly
};

struct Tone {
  std::size_t at;
  double seconds;  // held length before the release
  double midi;
  float level;
};

// Drums.
void kick(Samples& out, const Hit& h, double punchHz = 55.0, double decaySeconds = 0.35);
void snare(Samples& out, const Hit& h, double toneHz = 190.0, double decaySeconds = 0.18);
void hat(Samples& out, const Hit& h, double decaySeconds = 0.045);
void clap(Samples& out, const Hit& h);
void shaker(Samples& out, const Hit& h);
void tambourine(Samples& out, const Hit& h);

// Pitched voices.
void pluckedString(Samples& out, const Tone& t, double brightness = 0.5);  // acoustic guitar, bass
void roundBass(Samples& out, const Tone& t);                              // warm sine bass
void subBass(Samples& out, const Tone& t, double glideFromMidi);          // long 808-style bass
void drivenGuitar(Samples& out, const Tone& t);                           // power-chord note with drive
void electricPiano(Samples& out, const Tone& t);                          // soft bell-like keys
void organ(Samples& out, const Tone& t);                                  // drawbar organ with vibrato
void bell(Samples& out, const Tone& t);                                   // glockenspiel / hook
void squareLead(Samples& out, const Tone& t);                             // bright lead for the tune

}  // namespace assetgen::audio
