#include "audio/genre_style.h"

namespace assetgen::audio {

const GenreStyle& styleOf(book::Genre g) {
  using book::Genre;
  static const GenreStyle styles[] = {
      {Genre::Standard, 104, 50, false, 0.0, false, "en+f5", 0, nullptr, 0.85f, 0.42f, 0.4, 0.18f},
      {Genre::Rock, 126, 48, false, 0.0, false, "en+f2", 0, nullptr, 0.85f, 0.40f, 0.5, 0.15f},
      {Genre::RhythmAndBlues, 80, 46, false, 0.28, true, "en+f2", 0, nullptr, 0.85f, 0.38f, 0.6, 0.22f},
      {Genre::Gospel, 100, 51, false, 0.33, false, "en+f5", 0, "en+f2", 0.75f, 0.45f, 0.9, 0.35f},
      {Genre::HipHop, 88, 45, true, 0.18, true, "en+f2", 20, nullptr, 0.9f, 0.30f, 0.3, 0.10f},
  };
  for (const GenreStyle& s : styles)
    if (s.genre == g) return s;
  return styles[0];
}

}  // namespace assetgen::audio
