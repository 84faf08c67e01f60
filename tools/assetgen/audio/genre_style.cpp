#include "audio/genre_style.h"

namespace assetgen::audio {

const GenreStyle& styleOf(singalong::Genre g) {
  using singalong::Genre;
  static const GenreStyle styles[] = {
      // genre, bpm, key, minor, swing, swing 16ths, voice variant, range, harmony, bed under voice, room
      {Genre::Standard, 104, 50, false, 0.0, false, "f5", 0, nullptr, 7.0f, 0.4, 0.18f},
      {Genre::Rock, 126, 48, false, 0.0, false, "f2", 0, nullptr, 6.0f, 0.5, 0.15f},
      {Genre::RhythmAndBlues, 80, 46, false, 0.28, true, "f2", 0, nullptr, 7.0f, 0.6, 0.22f},
      {Genre::Gospel, 100, 51, false, 0.33, false, "f5", 0, "f2", 6.0f, 0.9, 0.35f},
      {Genre::HipHop, 88, 45, true, 0.18, true, "f2", 20, nullptr, 5.0f, 0.3, 0.10f},
  };
  for (const GenreStyle& s : styles)
    if (s.genre == g) return s;
  return styles[0];
}

}  // namespace assetgen::audio
